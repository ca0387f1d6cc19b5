#include <gtest/gtest.h>

#include <string>

#include "app/game/review_requester.h"
#include "desktop/app/desktop_review.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/os/review_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_layout.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace desktop {
namespace {

using CoreV2::Core::Reviewer::ReviewRequester;

// The sandbox review service of a desktop run drawn into a UI scene, asked through the review
// requester as the rate-us button asks.
class DesktopReviewTest : public engine::test::UiFixture {
  protected:
    void SetUp() override { engine::log::SetConsoleEnabled(false); }
    void TearDown() override { review.reset(); }

    void Start(engine::ReviewStore store) {
        review = std::make_unique<DesktopReview>(loop, store);
        review->BindInto(bindings);
        review->AttachTo(scene->Root(), ui->Scaler(), &Input().BackKeys());
        Frames();
    }
    engine::SceneObject& Node(const std::string& path) {
        return *scene->Root().Find("ReviewSheet/sheet/" + path);
    }
    void TapNode(const std::string& path) { Tap(Centre(Node(path))); }
    bool SheetShown() { return scene->Root().Find("ReviewSheet")->ActiveInHierarchy(); }

    engine::log::CapturingSink logs;
    engine::DependencyContainer bindings;
    std::unique_ptr<DesktopReview> review;
};

TEST_F(DesktopReviewTest, TheSheetShowsAfterTheInfoAndItsSubmitEndsTheFlowWithoutItsRating) {
    Start(engine::ReviewStore::Present);
    EXPECT_EQ(bindings.Resolve<engine::ReviewService>(), &review->Service());
    ReviewRequester::RequestReview();
    EXPECT_FALSE(SheetShown());  // the store answers in a later frame
    Frames(3);
    EXPECT_TRUE(logs.Has(engine::log::Level::Info, "Review flow info -> ReviewInfo{id=sandbox-1}"));
    ASSERT_TRUE(SheetShown());

    // Submit waits for a star.
    EXPECT_FALSE(Node("submitButton").GetComponent<engine::Button>()->IsPressable());
    TapNode("stars/star4");
    TapNode("submitButton");
    Frames(2);
    EXPECT_FALSE(SheetShown());
    EXPECT_TRUE(logs.Contains("Sandbox review: sandbox-1 submitted with 4 star(s)"));
    EXPECT_TRUE(logs.Has(engine::log::Level::Info, "Review flow result -> ReviewFlowResult{}"));

    // Closing is an end of the flow too, and a new request gets new info.
    ReviewRequester::RequestReview();
    Frames(3);
    ASSERT_TRUE(SheetShown());
    TapNode("closeButton");
    Frames(2);
    EXPECT_TRUE(logs.Contains("Sandbox review: sandbox-2 closed without a rating"));
    EXPECT_EQ(logs.Count(engine::log::Level::Info, "Review flow result -> ReviewFlowResult{}"), 2);
}

// The back key closes the sheet as its close button does; the page beneath sees the press only
// once the sheet has gone.
TEST_F(DesktopReviewTest, TheBackKeyClosesTheSheetWithoutARatingBeforeThePageSeesIt) {
    Start(engine::ReviewStore::Present);
    int pagePresses = 0;
    engine::BackKeyRouter::Registration page = Input().BackKeys().Add(100, [&] {
        ++pagePresses;
        return true;
    });
    ReviewRequester::RequestReview();
    Frames(3);
    ASSERT_TRUE(SheetShown());
    TapNode("stars/star5");
    Input().Back();
    Frames(2);
    EXPECT_FALSE(SheetShown());
    EXPECT_TRUE(logs.Contains("Sandbox review: sandbox-1 closed without a rating"));
    EXPECT_EQ(pagePresses, 0);
    Input().Back();
    Frames(1);
    EXPECT_EQ(pagePresses, 1);
}

// With a notch and a gesture bar every control of the sheet stays where a finger reaches it: the
// sheet's colour runs to the screen's bottom edge, its content sits above the bar.
TEST_F(DesktopReviewTest, TheSheetKeepsItsControlsInsideTheSafeArea) {
    ui->Scaler().SetSafeAreaInsets({30.0f, 100.0f, 30.0f, 60.0f});
    Start(engine::ReviewStore::Present);
    ReviewRequester::RequestReview();
    Frames(3);
    ASSERT_TRUE(SheetShown());
    const engine::Rect safe = ui->Scaler().SafeArea();
    const engine::Rect screen = ui->Scaler().ScreenRect();
    auto within = [&](const engine::Rect& r) {
        return r.x >= safe.x && r.y >= safe.y && r.Right() <= safe.Right() &&
               r.Bottom() <= safe.Bottom();
    };
    for (const char* path : {"submitButton", "closeButton", "stars/star1", "stars/star5",
                             "titleText", "testLabel", "ratingText"}) {
        SCOPED_TRACE(path);
        const engine::Rect r = engine::RectLayout::WorldRect(Node(path));
        EXPECT_FALSE(r.IsEmpty());
        EXPECT_TRUE(within(r));
    }
    EXPECT_EQ(engine::RectLayout::WorldRect(Node("closeButton")).h, 72.0f);
    EXPECT_EQ(engine::RectLayout::WorldRect(*scene->Root().Find("ReviewSheet/sheet")).Bottom(),
              screen.Bottom());
    TapNode("stars/star3");
    TapNode("submitButton");
    Frames(2);
    EXPECT_TRUE(logs.Contains("Sandbox review: sandbox-1 submitted with 3 star(s)"));
}

TEST_F(DesktopReviewTest, WithoutTheStoreTheFirstStepFailsAndNoSheetShows) {
    Start(engine::ReviewStore::Missing);
    ReviewRequester::RequestReview();
    Frames(5);
    EXPECT_FALSE(SheetShown());
    EXPECT_EQ(logs.Count(engine::log::Level::Error, "Review flow info error! -> PlayStoreNotFound"),
              1);
    EXPECT_FALSE(logs.Contains("Review flow result"));
}

TEST_F(DesktopReviewTest, TheRequesterForgetsTheServiceWhenItGoes) {
    Start(engine::ReviewStore::Present);
    review.reset();
    EXPECT_EQ(ReviewRequester::Service(), nullptr);
    ReviewRequester::RequestReview();
    EXPECT_TRUE(logs.Has(engine::log::Level::Error, "ReviewRequester: no review service"));
}

}  // namespace
}  // namespace desktop
