/*
 * Runs the loading page frame by frame in a test world, from its first frame until it hides. Start
 * builds the world with the page already in its scene, records the percentages as they are drawn
 * and runs one frame; the tests then let time pass, accept consent or complete an ad network, and
 * check the page stack, the text and the timer. Either the page's own timer or the end of the
 * start-up wait can close it, and the main menu must open once whichever comes first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/pages/loading/loading_screen_controller.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/app/ui/pages/page_templates.h"

namespace pages_testing {
namespace {

using CoreV2::UI::LoadingScreen::LoadingScreenController;
using Names = std::vector<std::string>;

struct LoadingTest : ::testing::Test {
    void Start(bool firstRun, float popupDelay = 3.0f) {
        PageWorldOptions options;
        options.pagesChildren = nlohmann::json::array({LoadingNode()});
        options.popupDelay = popupDelay;
        // Stored consent is what makes this a later run; without it the consent page opens first
        // and the count waits for its accept button.
        if (!firstRun)
            options.stored = ConsentGiven();
        world = std::make_unique<PageWorld>(std::move(options));
        AddAppPages(*world);
        loading = world->scene.Find("Pages/Loading");
        controller = loading->GetComponent<LoadingScreenController>();
        progress = loading->Find("progressText")->GetComponent<engine::Text>();
        // Every percentage drawn, one per frame.
        world->loop.AddStage(engine::FramePhase::Draw, [this] {
            // A repeated text is skipped, so a value that lasts many frames is listed once. The
            // empty text before the count is left out too, since std::stoi would throw on it.
            const std::string& text = progress->GetText();
            if (!text.empty() && (shown.empty() || shown.back() != text))
                shown.push_back(text);
        });
        world->Frames(1);
    }
    // Runs frames until the main menu is on the stack; the seconds it took.
    double UntilMainMenu(double limit) {
        const double start = world->Now();
        // Any page on the stack ends the loop, so the stack must be empty at the call or the
        // result is 0. If nothing opens, the result is about `limit`, which the caller's range has
        // to exclude.
        while (world->nav->PagesStack().empty() && world->Now() - start < limit)
            world->loop.RunFrame();
        return world->Now() - start;
    }

    // Owns the scene that the raw pointers below point into; they are null until Start has run.
    std::unique_ptr<PageWorld> world;
    engine::SceneObject* loading = nullptr;
    LoadingScreenController* controller = nullptr;
    engine::Text* progress = nullptr;
    Names shown;
};

TEST(LoadingProgressTest, ThePercentageHasTwoDigitsAndNeverPasses100) {
    struct Row {
        float current;
        float target;
        const char* text;
    };
    // The fraction is cut, not rounded: 0.45 of 6 is 7.5% and gives "07", 0.4 of 6 is 6.67% and
    // gives "06". Past the target the value is held at 100, and a target of 0 counts as finished.
    const Row rows[] = {{0.0f, 6.0f, "00"}, {0.45f, 6.0f, "07"}, {0.4f, 6.0f, "06"},
                        {3.0f, 6.0f, "50"}, {6.0f, 6.0f, "100"}, {6.1f, 6.0f, "100"},
                        {1.0f, 0.0f, "100"}};
    for (const Row& row : rows) {
        EXPECT_EQ(LoadingScreenController::FormatProgress(row.current, row.target), row.text)
            << row.current << " of " << row.target;
    }
}

TEST_F(LoadingTest, AFirstRunShowsConsentFirstAndCountsOnlyAfterAccept) {
    Start(true);
    EXPECT_EQ(world->StackNames(), Names{"Consent"});
    // The consent page covers the loading page.
    EXPECT_EQ(world->ChildNames(), (Names{"Loading", "Consent"}));
    world->RunFor(3.0);
    EXPECT_EQ(progress->GetText(), "");
    EXPECT_FALSE(controller->timerJob.IsRunning());

    world->PageButton(PageType::Consent, "acceptButton")->Click();
    EXPECT_TRUE(world->StackNames().empty());
    EXPECT_TRUE(controller->timerJob.IsRunning());
    const double took = UntilMainMenu(5.0);
    // One second after accept, not after the start: the 3 seconds spent on the consent page must
    // not count. The tolerance is two and a half frames of 1/60 s.
    EXPECT_NEAR(took, 1.0, 2.5 / 60.0);
    // Opened beneath the page, which still shows its percentage over it.
    EXPECT_EQ(world->ChildNames(), (Names{"MainMenu", "Loading", "Consent"}));
    EXPECT_TRUE(loading->ActiveSelf());
    // 1 s of the 6 s target is 16.67%, cut to 16.
    EXPECT_EQ(progress->GetText(), "16");
    EXPECT_EQ(shown.front(), "00");
}

TEST_F(LoadingTest, ALaterRunCountsFromTheFirstFrameAndOpensTheMainMenuAt1Second) {
    Start(false);
    EXPECT_TRUE(controller->timerJob.IsRunning());
    EXPECT_FLOAT_EQ(controller->targetTime, 6.0f);
    world->RunFor(0.95);
    EXPECT_TRUE(world->StackNames().empty());
    // 0.95 s and 0.1 s put the two checks on either side of the 1 second mark.
    world->RunFor(0.1);
    EXPECT_EQ(world->StackNames(), Names{"MainMenu"});
    EXPECT_TRUE(controller->isShown);
    // Two digits from the start, one value a frame, never going back.
    EXPECT_EQ(shown.front(), "00");
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i]));
}

TEST_F(LoadingTest, TheTimerEndsThePageAt100AndTheLaterEndOfTheWaitOpensNothingTwice) {
    Start(false);
    // The timer is already running here, so the test depends on it reading this field as it
    // counts.
    controller->targetTime = 1.5f;  // ends well before the start-up wait
    world->RunFor(1.6);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_FALSE(controller->timerJob.IsRunning());
    EXPECT_EQ(shown.back(), "100");
    for (const std::string& text : shown)
        EXPECT_LE(std::stoi(text), 100) << text;
    world->Frames(1);
    const std::size_t bannerViews = world->admob.banners.size();
    EXPECT_EQ(bannerViews, 1u);

    world->RunFor(6.0);  // the start-up wait gives up on both networks
    EXPECT_EQ(world->StackNames(), Names{"MainMenu"});
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_GT(world->admob.banners.size(), bannerViews);  // the banner is asked for again
}

TEST_F(LoadingTest, TheEndOfTheWaitEndsThePageAndThePercentageStopsWhereItWas) {
    Start(false);
    world->RunFor(2.0);
    world->admob.CompleteInitialization();
    world->Frames(2);
    world->admob.interstitials.Fill();
    world->RunFor(0.2);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_FALSE(controller->timerJob.IsRunning());
    EXPECT_EQ(world->StackNames(), Names{"MainMenu"});
    const std::string last = progress->GetText();
    // 2.0 s of 6 is 33.3%, the lower bound. The two frames and 0.2 s after it bring the time to
    // about 2.23 s, or 37%, which stays below 40.
    EXPECT_GE(std::stoi(last), 33);
    EXPECT_LT(std::stoi(last), 40);
    // Long enough to pass the 6 s target, so a timer still running would change the text.
    world->RunFor(5.0);
    EXPECT_EQ(progress->GetText(), last);
    EXPECT_EQ(world->StackNames(), Names{"MainMenu"});
}

TEST_F(LoadingTest, APeriodShorterThanASecondStillOpensTheMainMenuAtItsEnd) {
    Start(false, 0.2f);
    world->RunFor(0.6);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_EQ(world->StackNames(), Names{"MainMenu"});
    // Goes past the 1 second mark, where the menu would normally open, to show that it is not
    // opened a second time.
    world->RunFor(1.0);
    EXPECT_EQ(world->StackNames(), Names{"MainMenu"});
}

TEST_F(LoadingTest, OnlyTheFirstAppOpenAdReadyDuringLoadingIsShownThisWay) {
    Start(false);
    engine::Signal<>& loaded = world->ads->OnOpenAdLoadedOnStart();
    // Other listeners may be on this signal, so the test compares with the count before the first
    // raise: one listener leaves then, and none at the second.
    const std::size_t listening = loaded.Count();
    loaded.Raise();
    EXPECT_EQ(loaded.Count(), listening - 1);
    loaded.Raise();
    EXPECT_EQ(loaded.Count(), listening - 1);
}

}  // namespace
}  // namespace pages_testing
