/*
 * Checks the road from the versions popup through the ad offer to the install page. A RoadWorld
 * opens pages and presses their buttons, and the tests compare the stack of page names, the
 * visible pages and the click flag. Time is advanced by hand, since the layout refresh goes frame
 * by frame and the wait before the install page lasts three seconds. The last test opens the ad
 * popup directly, to check which callbacks each button runs and in what order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/pages/install/install_screen_controller.h"
#include "app/ui/pages/versions/versions_popup_controller.h"
#include "engine/ui/content_size_fitter.h"
#include "tests/app/ui/road_world.h"

namespace road_testing {
namespace {

using CoreV2::UI::InstallScreen::InstallScreenController;

struct VersionsPopupTest : ::testing::Test {
    // Dereferences the opened page, so the helpers built on it may be used only after the versions
    // popup has been opened.
    engine::SceneObject& Popup() { return *road.world.nav->OpenedPage(PageType::Versions); }
    bool WaitShown() { return Popup().Find("waitPage")->ActiveInHierarchy(); }
    // Which of the two fitters are on: text, then scroll content.
    std::vector<bool> Fitters() {
        return {
            Popup()
                .Find("scroll/content/versionsText")
                ->GetComponent<engine::ContentSizeFitter>()
                ->IsEnabled(),
            Popup().Find("scroll/content")->GetComponent<engine::ContentSizeFitter>()->IsEnabled()};
    }
    std::string Text() { return road.TextOf(PageType::Versions, "scroll/content/versionsText"); }

    RoadWorld road;
};

// Mod ids count from 0 and the shown number from 1, so id 4 gives "Versions 5". The refresh takes
// three frames: both fitters off, then the text's on, then the content's. The content measures
// itself by the text, so the text needs its size first.
TEST_F(VersionsPopupTest, ShowsTheVersionsOfIdPlusOneAndSizesTheTextBeforeTheScroll) {
    road.world.nav->ShowMainScreen();
    road.world.nav->ShowVersionsPopup(0);
    EXPECT_EQ(Text(), "Versions 1");
    road.world.Frames(1);
    EXPECT_EQ(Fitters(), (std::vector<bool>{false, false}));
    road.world.Frames(1);
    EXPECT_EQ(Fitters(), (std::vector<bool>{true, false}));
    road.world.Frames(1);
    EXPECT_EQ(Fitters(), (std::vector<bool>{true, true}));

    // Opened again, after going back, for another mod: new text, the refresh runs again.
    road.world.nav->GoBack();
    road.world.nav->ShowVersionsPopup(4);
    EXPECT_EQ(Text(), "Versions 5");
    road.world.Frames(1);
    // Both fitters were left on by the first opening, so finding them off proves that the refresh
    // started over.
    EXPECT_EQ(Fitters(), (std::vector<bool>{false, false}));
    road.world.Frames(2);
    EXPECT_EQ(Fitters(), (std::vector<bool>{true, true}));
}

TEST_F(VersionsPopupTest, YesWithNoAdReadyShowsTheWaitAndOpensTheInstallPageAfterThreeSeconds) {
    road.WalkToVersions(1);
    // Throws away a click left over from the walk, so that the next check speaks for the install
    // button alone.
    road.world.TakeClick();
    road.Button(PageType::Versions, "installButton").Click();
    EXPECT_TRUE(road.world.TakeClick());
    EXPECT_EQ(road.world.StackNames(),
              (Names{"MainMenu", "Mods", "ModDescription", "Versions", "WatchAds"}));

    road.Button(PageType::WatchAds, "yesButton").Click();
    EXPECT_TRUE(road.world.TakeClick());
    EXPECT_EQ(road.world.StackNames(), (Names{"MainMenu", "Mods", "ModDescription", "Versions"}));
    EXPECT_EQ(road.world.ActiveNames(), (Names{"Versions"}));
    // The offer has closed during the press, but the wait overlay is not up yet; it needs the
    // frames that follow.
    EXPECT_FALSE(WaitShown());
    road.world.Frames(2);  // the posted action starts the wait, whose first step is a frame on
    EXPECT_TRUE(WaitShown());
    const double shownAt = road.world.Now();

    // The two runs bracket the three seconds: at 2.9 s the popup is still on top, at 3.1 s the
    // install page has opened.
    road.world.RunFor(2.9);
    EXPECT_EQ(road.world.StackNames().back(), "Versions");
    road.world.RunFor(0.2);
    EXPECT_EQ(road.world.StackNames(),
              (Names{"MainMenu", "Mods", "ModDescription", "Versions", "Install"}));
    EXPECT_EQ(road.world.ActiveNames(), (Names{"Install"}));
    EXPECT_EQ(road.Page<InstallScreenController>(PageType::Install).ModId(), 1);
    EXPECT_GE(road.world.Now() - shownAt, 3.0 - 1e-6);

    // Back from the install page: overlay hidden, same text, no layout refresh.
    road.Button(PageType::Install, "backButton").Click();
    road.world.Frames(1);
    EXPECT_EQ(road.world.StackNames().back(), "Versions");
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(Text(), "Versions 2");
    // This is the second frame since the press. A new refresh would have the content's fitter
    // still off at this point, as the first test shows, so finding both on means that none ran.
    road.world.Frames(1);
    EXPECT_EQ(Fitters(), (std::vector<bool>{true, true}));
}

TEST_F(VersionsPopupTest, NoClosesTheOfferAndNothingFollows) {
    road.WalkToVersions(0);
    road.Button(PageType::Versions, "installButton").Click();
    road.world.TakeClick();
    road.Button(PageType::WatchAds, "noButton").Click();
    EXPECT_TRUE(road.world.TakeClick());
    // Four seconds is longer than the three-second wait, so an install page opened late would be
    // caught.
    road.world.RunFor(4.0);
    EXPECT_EQ(road.world.StackNames(), (Names{"MainMenu", "Mods", "ModDescription", "Versions"}));
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(road.world.nav->OpenedPage(PageType::Install), nullptr);
}

// Once the ad has unlocked a mod, going back from its install page and pressing install again
// goes straight to the install page: the player is not asked for a second video in the same run.
// Another mod still asks.
TEST_F(VersionsPopupTest, AModTheAdUnlockedStaysUnlockedForTheRun) {
    // The walk for mod 1 goes through the ad flow, which is what unlocks the mod before the checks
    // begin.
    road.WalkToInstall(1);
    ASSERT_EQ(road.world.StackNames().back(), "Install");
    road.Button(PageType::Install, "backButton").Click();
    road.world.Frames(2);
    ASSERT_EQ(road.world.StackNames().back(), "Versions");
    road.world.TakeClick();
    road.Button(PageType::Versions, "installButton").Click();
    EXPECT_TRUE(road.world.TakeClick());
    // Install follows Versions directly, with no WatchAds page between them and no wait: the stack
    // is checked right after the press.
    EXPECT_EQ(road.world.StackNames(),
              (Names{"MainMenu", "Mods", "ModDescription", "Versions", "Install"}));
    EXPECT_EQ(road.Page<InstallScreenController>(PageType::Install).ModId(), 1);

    road.Button(PageType::Install, "backButton").Click();
    road.world.Frames(2);
    road.world.nav->GoBack();  // the versions popup
    road.world.nav->GoBack();  // the description page
    road.world.Frames(1);
    // From the mods list the same road is taken for mod 0, which has not been unlocked, so its
    // install button must bring up the offer.
    road.Button(PageType::Mods, "mod_0/descriptionButton").Click();
    road.world.Frames(1);
    road.Button(PageType::ModDescription, "nextButton").Click();
    road.world.Frames(1);
    road.Button(PageType::Versions, "installButton").Click();
    EXPECT_EQ(road.world.StackNames().back(), "WatchAds");
}

// Declining the offer unlocks nothing: the next press asks again.
TEST_F(VersionsPopupTest, DecliningTheAdUnlocksNothing) {
    road.WalkToVersions(2);
    road.Button(PageType::Versions, "installButton").Click();
    road.Button(PageType::WatchAds, "noButton").Click();
    // Lets anything the refusal might have posted run before the second press.
    road.world.Frames(2);
    road.Button(PageType::Versions, "installButton").Click();
    EXPECT_EQ(road.world.StackNames().back(), "WatchAds");
}

// Either button closes the popup and runs the cancel callback, if there is one. The yes button
// then also runs the ok callback once the ad flow reports back, so a press with both set gives
// cancel first and ok second. A callback that was not given is skipped, and the no button never
// runs ok.
TEST(WatchAdPopupTest, BothButtonsCancelAndCloseAndYesRunsOkOnceTheFlowReportsBack) {
    struct Case {
        const char* button;
        bool withOk;
        bool withCancel;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"yesButton", true, true, {"cancel", "ok"}},
        {"yesButton", false, true, {"cancel"}},
        {"yesButton", true, false, {"ok"}},
        {"noButton", true, true, {"cancel"}},
        {"noButton", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.withOk ? " ok" : "") +
                     (c.withCancel ? " cancel" : ""));
        // Each row gets its own world, so no open page or unlocked mod carries over from the row
        // before.
        RoadWorld road;
        std::vector<std::string> calls;
        road.world.nav->ShowMainScreen();
        // The lambdas are wrapped in std::function because a lambda and nullptr have no common
        // type for the conditional operator; nullptr becomes an empty function.
        road.world.nav->ShowWatchAdPopup(
            c.withOk ? std::function<void()>([&] { calls.push_back("ok"); }) : nullptr,
            c.withCancel ? std::function<void()>([&] { calls.push_back("cancel"); }) : nullptr);
        road.Button(PageType::WatchAds, c.button).Click();
        // With no rewarded ad ready on either network the flow reports back during the press.
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(road.world.TakeClick());
        // Whichever button was pressed, the popup has left the stack and the main menu is visible
        // again, without a frame having run.
        EXPECT_EQ(road.world.StackNames(), (Names{"MainMenu"}));
        EXPECT_EQ(road.world.ActiveNames(), (Names{"MainMenu"}));
    }
}

}  // namespace
}  // namespace road_testing
