/*
 * Checks page navigation at two levels: the controller's bounded list of registered pages, and the
 * pages that show, hide and go back through it. The controller tests use bare pages as addresses
 * only, while the page tests instantiate nodes in a PageWorld and move time forward by frames or
 * seconds. The page shown last is the active one, and each page remembers in its hide field the
 * page it replaced or covered, which is where Back leads. The active page is read through a static
 * method, so tests share that view of the current controller.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/base/base_screen.h"
#include "app/ui/utils/ui_page.h"
#include "app/ui/utils/ui_page_controller.h"
#include "engine/ui/ui_system.h"
#include "tests/app/ui/page_world.h"

namespace pages_testing {
namespace {

using CoreV2::UI::BaseScreen;
using CoreV2::UI::UIPage;
using CoreV2::UI::UIPageController;

// Counts the Show() hook that an animated page calls when it is returned to.
class CountingScreen : public BaseScreen {
  public:
    int shows = 0;
    void Show() override { ++shows; }
};

// Pages stand in for themselves in the controller tests: only their addresses are used.
std::vector<UIPage*> Pages(std::vector<UIPage>& storage, const std::vector<int>& order) {
    // The pointers refer into storage, which must not be resized while they are in use. An index
    // may be repeated to register one page several times.
    std::vector<UIPage*> pages;
    for (int i : order)
        pages.push_back(&storage[static_cast<std::size_t>(i)]);
    return pages;
}

// The length is checked before the new page is appended, so the list can reach bound + 1 entries.
// With a bound of 2, A B C stays whole; when D comes, three entries exceed 2, only C is kept, and
// D makes it C D. Adding E then gives C D E, since two entries do not exceed the bound.
TEST(UIPageControllerTest, TheListKeepsOnlyItsLastEntryOnceItIsLongerThanTheBound) {
    struct Case {
        const char* name;
        int bound;
        std::vector<int> shown;     // pages registered, in order
        std::vector<int> expected;  // the list afterwards
    };
    const std::vector<Case> cases = {
        {"within the bound", 2, {0, 1, 2}, {0, 1, 2}},
        {"A B C D with 2 leaves C D", 2, {0, 1, 2, 3}, {2, 3}},
        {"then E is appended", 2, {0, 1, 2, 3, 4}, {2, 3, 4}},
        {"the same page twice", 2, {0, 0, 0, 0}, {0, 0}},
        {"a bound below 1 counts as 1", -5, {0, 1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UIPage> storage(5);
        UIPageController controller(c.bound);
        for (UIPage* page : Pages(storage, c.shown))
            controller.Show(page);
        EXPECT_EQ(controller.Showed(), Pages(storage, c.expected));
        EXPECT_EQ(UIPageController::ActiveNow(), Pages(storage, c.expected).back());
    }
}

TEST(UIPageControllerTest, HideStepsBackOneRegistrationAndDoesNothingOnAnEmptyList) {
    std::vector<UIPage> storage(2);
    UIPageController controller(4);
    controller.Show(&storage[0]);
    controller.Show(&storage[1]);
    controller.Hide();
    EXPECT_EQ(UIPageController::ActiveNow(), &storage[0]);
    // The list is empty after this second call, so there is no active page, and the third call has
    // nothing to remove.
    controller.Hide();
    EXPECT_EQ(UIPageController::ActiveNow(), nullptr);
    controller.Hide();
    EXPECT_TRUE(controller.Showed().empty());
}

// Animated pages in the page world, with the shared controller and the UI's input bound.
class UIPageTest : public ::testing::Test {
  protected:
    // The back key router belongs to the UI, so the UI is made first and its router bound before a
    // test adds a page.
    void SetUp() override {
        ui = std::make_unique<engine::UiSystem>(world.scene, nullptr);
        world.container.Bind<UIPageController>(&controller);
        world.container.Bind<engine::BackKeyRouter>(&ui->Input().BackKeys());
    }
    // The UI works on the world's scene, so it is released while the world is still alive.
    void TearDown() override { ui.reset(); }

    // A page node; the start page registers itself, the others hide themselves at start.
    UIPage& AddPage(const std::string& name, bool start, bool byEscape,
                    nlohmann::json more = nlohmann::json::array()) {
        // Extra components are appended after UIPage, so the page is always the first component on
        // its node.
        nlohmann::json components = {
            {{"type", "UIPage"}, {"deactivateIsStart", !start}, {"hideIsByEscape", byEscape}}};
        for (auto& c : more)
            components.push_back(c);
        auto made = engine::SceneTemplate::FromJson(name + ".json",
                                                    {{"name", name}, {"components", components}});
        return *world.scene.Instantiate(*made, world.scene.Root()).GetComponent<UIPage>();
    }
    static bool Active(const UIPage& page) { return page.Object().ActiveSelf(); }

    PageWorld world;
    // The bound is larger than the number of registrations in these tests, so the list is not cut
    // short here.
    UIPageController controller{16};
    std::unique_ptr<engine::UiSystem> ui;
};

TEST_F(UIPageTest, AtStartTheStartPageRegistersAndTheOthersHideAfterTheirDelay) {
    UIPage& a = AddPage("A", true, false);
    UIPage& b = AddPage("B", false, false);
    world.Frames(1);
    EXPECT_EQ(UIPageController::ActiveNow(), &a);
    EXPECT_TRUE(Active(b));  // 0.03 s have not passed yet
    // 0.05 s is past the 0.03 s delay, so pages other than the start page have hidden themselves
    // by now.
    world.RunFor(0.05);
    EXPECT_FALSE(Active(b));
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(controller.Showed(), (std::vector<UIPage*>{&a}));
}

TEST_F(UIPageTest, ShowThisReplacesOrOverlaysTheActivePageAndBackReturnsToIt) {
    // Both passes share one controller, whose list still holds the pages of the first pass, so the
    // checks look at the last entry and not at the whole list.
    for (bool withoutHide : {false, true}) {
        SCOPED_TRACE(withoutHide ? "over it" : "in its place");
        UIPage& a = AddPage(withoutHide ? "A2" : "A1", true, false);
        UIPage& b = AddPage(withoutHide ? "B2" : "B1", false, false);
        world.RunFor(0.1);

        b.ShowThis(withoutHide);
        EXPECT_TRUE(Active(b));
        EXPECT_EQ(Active(a), withoutHide);
        // The page that was active is remembered in both modes, even when it stays visible
        // underneath.
        EXPECT_EQ(b.hide, &a);
        EXPECT_EQ(UIPageController::ActiveNow(), &b);

        b.Back();
        EXPECT_FALSE(Active(b));
        EXPECT_TRUE(Active(a));
        // The list is not shortened: the page returned to is registered again.
        EXPECT_EQ(UIPageController::ActiveNow(), &a);
        EXPECT_EQ(controller.Showed().back(), &a);
    }
}

TEST_F(UIPageTest, ShowThisOverItselfOrNothingRecordsNoPageAndBackThenDoesNothing) {
    UIPage& a = AddPage("A", true, false);
    world.RunFor(0.1);
    // The start page is already the active one here. Had it recorded itself, Back would have a
    // page to return to and could hide it.
    a.ShowThis(false);
    EXPECT_EQ(a.hide, nullptr);
    EXPECT_TRUE(Active(a));
    a.Back();
    EXPECT_TRUE(Active(a));
}

TEST_F(UIPageTest, TheBackKeyTakesBackEveryActivePageThatAsksForIt) {
    UIPage& a = AddPage("A", true, false);
    UIPage& b = AddPage("B", false, true);
    UIPage& c = AddPage("C", false, true);
    UIPage& d = AddPage("D", false, false);
    world.RunFor(0.1);
    // A, then B over it, D (which does not ask) over B, C over D: B and C both go back.
    b.ShowThis(true);
    d.ShowThis(true);
    c.ShowThis(true);
    ui->Input().Back();
    // Input only notes the press; the pages react to it in their every-frame step, so a frame has
    // to run.
    world.Frames(1);
    EXPECT_FALSE(Active(b));
    EXPECT_FALSE(Active(c));
    EXPECT_TRUE(Active(a));
    EXPECT_TRUE(Active(d));
}

TEST_F(UIPageTest, OnePressTakesBackOneStepEvenWhenThePageReturnedToAsksToo) {
    // B is built after C, so its every-frame step runs after C's in the frame of the press.
    UIPage& a = AddPage("A", true, false);
    UIPage& c = AddPage("C", false, true);
    UIPage& b = AddPage("B", false, true);
    world.RunFor(0.1);
    // Neither call overlays, so just one page is visible at a time: A gives way to B, and B to C.
    b.ShowThis(false);
    c.ShowThis(false);
    ui->Input().Back();
    // C's step brings B back, and B's own step follows in the same frame while the press is still
    // current; B must not take it too. The second frame shows that the press does not linger.
    world.Frames(2);
    EXPECT_TRUE(Active(b));
    EXPECT_FALSE(Active(c));
    EXPECT_FALSE(Active(a));
    ui->Input().Back();
    world.Frames(1);
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b));
}

TEST_F(UIPageTest, APageReturnedToRunsItsScreenHookAndHidesTheBannerItsViewDoesNotWant) {
    world.Frames(1);
    world.ads->ShowBannerAd();
    world.Frames(1);
    ASSERT_EQ(world.admob.banners.size(), 1u);
    engine::testing::FakeBannerView& banner = *world.admob.banners[0];
    banner.FireLoaded();

    UIPage& a = AddPage(
        "A", true, false,
        {{{"type", "BaseScreenController"}}, {{"type", "BaseScreenView"}, {"withBanner", false}}});
    auto& screen = a.Object().AddComponent<CountingScreen>();
    UIPage& b = AddPage("B", false, false);
    world.RunFor(0.1);
    b.ShowThis(false);
    // Hides made during start-up are left out by counting from here, so the check sees just the
    // one caused by Back.
    const int hidesBefore = banner.hides;
    b.Back();
    EXPECT_EQ(banner.hides, hidesBefore + 1);
    // The count covers the whole test, so neither the start of A nor its replacement by B ran the
    // hook.
    EXPECT_EQ(screen.shows, 1);
}

TEST_F(UIPageTest, ADestroyedPageIsForgottenByTheControllerAndByThePageItWasReplacedBy) {
    UIPage& a = AddPage("A", true, false);
    UIPage& b = AddPage("B", false, false);
    world.RunFor(0.1);
    b.ShowThis(true);
    a.Object().DestroyImmediate();
    // The page that covered A must drop its pointer when A is destroyed, or Back would follow it
    // into freed memory.
    EXPECT_EQ(b.hide, nullptr);
    for (UIPage* page : controller.Showed())
        EXPECT_NE(page, nullptr);
    b.Back();  // nothing to go back to; must not touch the destroyed page
    EXPECT_TRUE(Active(b));
    b.Object().DestroyImmediate();
    EXPECT_EQ(UIPageController::ActiveNow(), nullptr);
}

}  // namespace
}  // namespace pages_testing
