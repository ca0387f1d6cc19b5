#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalog/mod_marks.h"
#include "app/ui/pages/install/install_result_screen_view.h"
#include "app/ui/pages/install/install_screen_controller.h"
#include "app/ui/pages/install/install_screen_result_controller.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "tests/app/ui/road_world.h"
#include "tests/engine/storage/timeout_guard.h"

namespace road_testing {
namespace {

using namespace std::chrono_literals;
using CoreV2::UI::InstallScreen::InstallScreenController;
using CoreV2::UI::InstallScreen::InstallScreenResultController;
using engine::log::Level;

const Names kToInstall = {"MainMenu", "Mods", "ModDescription", "Versions", "Install"};
const Names kToVersions = {"MainMenu", "Mods", "ModDescription", "Versions"};

Names With(Names names, std::initializer_list<const char*> more) {
    for (const char* name : more)
        names.push_back(name);
    return names;
}

std::filesystem::path Copy(RoadWorld& road, const std::string& name) {
    return road.paths.appDataFolder / "addons" / name;
}

// What the install-result page says: its header's, its sentence's and its help line's keys, and
// the saved file's name when that line shows ("" otherwise).
Names ResultSays(RoadWorld& road) {
    engine::SceneObject* page = road.world.nav->OpenedPage(PageType::InstallResult);
    auto* view = page == nullptr
                     ? nullptr
                     : page->GetComponent<CoreV2::UI::InstallScreen::InstallResultScreenView>();
    if (view == nullptr || view->HeaderTitle() == nullptr || view->ResultText() == nullptr ||
        view->HelpText() == nullptr || view->SavedFileText() == nullptr)
        return {"no result view"};
    const engine::Text* saved = view->SavedFileText();
    return {view->HeaderTitle()->key, view->ResultText()->key, view->HelpText()->key,
            saved->Object().ActiveSelf() ? saved->GetText() : ""};
}

bool OnResultPage(RoadWorld& road) {
    return road.world.StackNames().back() == "InstallResult";
}

// With the game installed the saving popup covers the page while the add-on is copied (at the
// end of the next frame) and handed to the opener; the result page follows once the opener has
// taken it, and says that the file was handed to the game.
TEST(InstallAutoTest, WithTheGameTheResultPageFollowsTheOpenerThatTookTheFile) {
    engine::testing::TimeoutGuard guard("automatic install", 60s);
    RoadWorld road;
    road.WalkToInstall(0);
    ASSERT_EQ(road.world.StackNames(), kToInstall);
    road.world.TakeClick();

    road.Button(PageType::Install, "installModButton").Click();
    EXPECT_TRUE(road.world.TakeClick());
    EXPECT_EQ(road.world.StackNames(), With(kToInstall, {"Saving"}));
    EXPECT_EQ(road.world.ActiveNames(), (Names{"Install", "Saving"}));
    EXPECT_FALSE(std::filesystem::exists(Copy(road, "4_Dragons.mcaddon")));
    EXPECT_FALSE(road.world.appCore->Marks().Find(0));  // nothing handed over yet
    // Presses while it is pending do nothing.
    road.Button(PageType::Install, "installModButton").Click();
    road.Button(PageType::Install, "installModManuallyButton").Click();
    EXPECT_FALSE(road.world.TakeClick());

    road.world.Frames(1);
    EXPECT_EQ(engine::test::ReadFile(Copy(road, "4_Dragons.mcaddon")), "dragon bytes");
    ASSERT_TRUE(road.RunUntil([&road] { return OnResultPage(road); }));
    EXPECT_EQ(road.world.StackNames(), With(kToVersions, {"InstallResult"}));
    EXPECT_EQ(road.world.ActiveNames(), (Names{"InstallResult"}));
    ASSERT_TRUE(road.opener->Launcher().WaitUntilIdle(10s));
    EXPECT_EQ(engine::test::ReadFile(road.openedRecord),
              "argc=1\n[" + Copy(road, "4_Dragons.mcaddon").string() + "]\n");
    EXPECT_TRUE(road.Messages().empty());
    EXPECT_EQ(ResultSays(road), (Names{"installresult_sent_header", "installresult_opened_text",
                                       "installresult_help", ""}));
    // The mod is marked as the player's once the game has it.
    EXPECT_TRUE(road.world.appCore->Marks().Find(0));

    // The result page's back button leads to the versions popup.
    road.Button(PageType::InstallResult, "backButton").Click();
    road.world.Frames(1);
    EXPECT_EQ(road.world.StackNames(), kToVersions);
    EXPECT_EQ(road.world.ActiveNames(), (Names{"Versions"}));
}

// The help line's link opens the instructions over the result page, which stays beneath them on
// the back stack; a double tap opens them once.
TEST(InstallAutoTest, TheHowToLinkOpensTheInstructionsOverTheResultPage) {
    engine::testing::TimeoutGuard guard("instructions from the result page", 60s);
    RoadWorld road;
    road.WalkToInstall(0);
    road.Button(PageType::Install, "installModButton").Click();
    ASSERT_TRUE(road.RunUntil([&road] { return OnResultPage(road); }));
    EXPECT_EQ(ResultSays(road), (Names{"installresult_sent_header", "installresult_opened_text",
                                       "installresult_help", ""}));
    road.world.TakeClick();

    road.Button(PageType::InstallResult, "howToLink").Click();
    road.Button(PageType::InstallResult, "howToLink").Click();  // a double tap
    EXPECT_TRUE(road.world.TakeClick());
    ASSERT_TRUE(road.RunUntil([&road] { return road.world.StackNames().back() == "Instruction"; }));
    road.world.Frames(3);
    EXPECT_EQ(road.world.StackNames(), With(kToVersions, {"InstallResult", "Instruction"}));
    EXPECT_EQ(road.world.ActiveNames(), (Names{"Instruction"}));
}

TEST(InstallAutoTest, BackToTheMainMenuAfterAnAutomaticInstall) {
    engine::testing::TimeoutGuard guard("automatic install", 60s);
    RoadWorld road;
    road.WalkToInstall(0);
    road.Button(PageType::Install, "installModButton").Click();
    ASSERT_TRUE(road.RunUntil([&road] { return OnResultPage(road); }));
    road.Button(PageType::InstallResult, "backToModsButton").Click();
    road.Button(PageType::InstallResult, "backToModsButton").Click();  // a double tap
    road.world.Frames(3);
    EXPECT_EQ(road.world.StackNames(), (Names{"MainMenu", "Mods", "ModDescription", "MainMenu"}));
    EXPECT_EQ(road.world.ActiveNames(), (Names{"MainMenu"}));
}

// Each case ends with one message over the install page, which stays for another try; nothing
// was taken by the game, so no result page (and no rating request) shows.
TEST(InstallAutoTest, AMissingGameABrokenPluginOrAFailedCopyOrOpenEachEndInTheirMessage) {
    engine::testing::TimeoutGuard guard("failed automatic installs", 60s);
    struct Case {
        const char* name;
        RoadOptions options;
        int modId;
        const char* message;
        bool opened;  // the opener was started
    };
    RoadOptions noGame;
    noGame.gameInstalled = false;
    RoadOptions noPlugin;
    noPlugin.withPlugin = false;
    RoadOptions badOpener;
    badOpener.openWith = "/nonexistent/opener";
    RoadOptions failingOpener;
    failingOpener.openWith = "/bin/false";  // starts, then exits with a failure
    const Case cases[] = {
        {"no game", noGame, 0, "msg_not_installed", false},
        {"no plugin", noPlugin, 0, "msg_check_failed", false},
        {"no packaged file", {}, 2, "msg_install_failed", false},
        {"opener cannot start", badOpener, 0, "msg_install_failed", false},
        {"opener exits with a failure", failingOpener, 0, "msg_install_failed", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoadWorld road(c.options);
        road.WalkToInstall(c.modId);
        road.Button(PageType::Install, "installModButton").Click();
        ASSERT_TRUE(road.RunUntil([&road] { return !road.Messages().empty(); }));
        road.world.Frames(2);
        EXPECT_EQ(road.world.StackNames(), With(kToInstall, {"Message"}));
        EXPECT_EQ(road.world.ActiveNames(), (Names{"Install", "Message"}));
        EXPECT_EQ(road.Messages(), Names{c.message});
        EXPECT_FALSE(std::filesystem::exists(road.openedRecord));
        EXPECT_EQ(road.world.nav->OpenedPage(PageType::InstallResult), nullptr);
        if (c.opened) {
            EXPECT_TRUE(road.Logged(Level::Error, "the program that got mod 0 failed"));
        }
        // The message's OK button hides it and leaves the install page on top, taking presses.
        road.world.nav->HideWindow(PageType::Message);
        EXPECT_EQ(road.world.StackNames(), kToInstall);
        EXPECT_EQ(road.world.ActiveNames(), (Names{"Install"}));
        EXPECT_FALSE(road.Page<InstallScreenController>(PageType::Install).IsInstallPending());
    }
}

// With an install-result page made earlier in the run, the not-installed message keeps its entry
// on top of the back stack, so its OK button leaves the install page on top.
TEST(InstallAutoTest, WithoutTheGameAfterAnEarlierResultPageTheMessageStaysOnTop) {
    engine::testing::TimeoutGuard guard("not installed", 60s);
    RoadOptions options;
    options.gameInstalled = false;
    RoadWorld road(options);
    road.StartCore();
    road.WalkToInstall(0);
    road.Button(PageType::Install, "installModManuallyButton").Click();
    ASSERT_TRUE(road.RunUntil([&road] { return road.Messages().size() >= 2; }));
    road.world.nav->HideWindow(PageType::Message);
    road.Button(PageType::InstallResult, "backButton").Click();
    road.world.Frames(2);
    ASSERT_EQ(road.world.StackNames(), kToInstall);

    road.Button(PageType::Install, "installModButton").Click();
    EXPECT_EQ(road.world.StackNames(), With(kToInstall, {"Message"}));
    EXPECT_EQ(road.Messages().back(), "msg_not_installed");
    road.world.nav->HideWindow(PageType::Message);
    EXPECT_EQ(road.world.StackNames(), kToInstall);
    EXPECT_EQ(road.world.ActiveNames(), (Names{"Install"}));
}

struct InstallManualTest : ::testing::Test {
    explicit InstallManualTest(RoadOptions options = {}) : road(std::move(options)) {}

    // The manual install's press, then frames until the save's message is shown twice.
    void SaveManually() {
        road.Button(PageType::Install, "installModManuallyButton").Click();
        ASSERT_TRUE(road.RunUntil([this] { return road.Messages().size() >= 2; }));
    }

    engine::testing::TimeoutGuard guard{"manual install", 60s};
    RoadWorld road;
};

TEST_F(InstallManualTest, TheSaveEndsOnTheResultPageWithFileSavedAndTheBackStackOfTheRoad) {
    road.StartCore();
    road.WalkToInstall(0);
    road.world.TakeClick();
    road.world.logs.Clear();
    road.Button(PageType::Install, "installModManuallyButton").Click();
    EXPECT_TRUE(road.world.TakeClick());
    EXPECT_TRUE(road.world.logs.Has(Level::Info, "4_Dragons.mcaddon Dragons .mcaddon"));
    EXPECT_EQ(road.world.StackNames(), With(kToInstall, {"Saving"}));
    EXPECT_EQ(road.world.ActiveNames(), (Names{"Install", "Saving"}));

    // Presses while the save is pending do nothing: no second copy, no second popup.
    road.Button(PageType::Install, "installModManuallyButton").Click();
    road.Button(PageType::Install, "installModButton").Click();
    EXPECT_FALSE(road.world.TakeClick());
    ASSERT_TRUE(road.RunUntil([this] { return road.Messages().size() >= 2; }));
    EXPECT_EQ(road.world.logs.Count(Level::Info, "4_Dragons.mcaddon Dragons .mcaddon"), 1);
    EXPECT_EQ(road.Messages(), (Names{"file_saved", "file_saved"}));
    EXPECT_EQ(road.world.StackNames(), With(kToInstall, {"InstallResult", "Message"}));
    EXPECT_EQ(engine::test::ReadFile(road.paths.downloadsFolder / "Dragons .mcaddon"),
              "dragon bytes");
    EXPECT_TRUE(road.world.appCore->Marks().Find(0));

    road.world.nav->HideWindow(PageType::Message);  // the message's OK
    EXPECT_EQ(road.world.StackNames(), With(kToInstall, {"InstallResult"}));
    EXPECT_EQ(road.world.ActiveNames(), (Names{"InstallResult"}));
    EXPECT_EQ(ResultSays(road), (Names{"installresult_saved_header", "installresult_saved_text",
                                       "installresult_saved_help", "Dragons .mcaddon"}));

    road.Button(PageType::InstallResult, "backButton").Click();
    road.Button(PageType::InstallResult, "backButton").Click();  // a double tap goes back once
    road.world.Frames(3);
    EXPECT_EQ(road.world.StackNames(), kToInstall);
    EXPECT_EQ(road.world.ActiveNames(), (Names{"Install"}));
    EXPECT_EQ(road.Page<InstallScreenController>(PageType::Install).ModId(), 0);

    // The page takes presses again once it is shown anew.
    road.Button(PageType::Install, "installModManuallyButton").Click();
    EXPECT_EQ(road.world.StackNames(), With(kToInstall, {"Saving"}));
}

// A file of the user's under the save name is kept; the add-on is saved beside it, and the
// result page names the file written. A later automatic install says what that road did.
TEST_F(InstallManualTest, AUsersFileIsKeptAndTheResultPageNamesTheFileWritten) {
    engine::test::WriteFile(road.paths.downloadsFolder / "Dragons .mcaddon", "the user's own");
    road.StartCore();
    road.WalkToInstall(0);
    SaveManually();
    EXPECT_EQ(road.Messages(), (Names{"file_saved", "file_saved"}));
    EXPECT_EQ(engine::test::ReadFile(road.paths.downloadsFolder / "Dragons .mcaddon"),
              "the user's own");
    EXPECT_EQ(engine::test::ReadFile(road.paths.downloadsFolder / "Dragons (1).mcaddon"),
              "dragon bytes");
    EXPECT_EQ(ResultSays(road), (Names{"installresult_saved_header", "installresult_saved_text",
                                       "installresult_saved_help", "Dragons (1).mcaddon"}));

    road.world.nav->HideWindow(PageType::Message);
    road.Button(PageType::InstallResult, "backButton").Click();
    road.world.Frames(3);
    ASSERT_EQ(road.world.StackNames(), kToInstall);
    road.Button(PageType::Install, "installModButton").Click();
    ASSERT_TRUE(road.RunUntil([this] { return OnResultPage(road); }));
    EXPECT_EQ(ResultSays(road), (Names{"installresult_sent_header", "installresult_opened_text",
                                       "installresult_help", ""}));
}

TEST_F(InstallManualTest, BackToTheMainMenuAfterAManualInstall) {
    road.StartCore();
    road.WalkToInstall(0);
    SaveManually();
    road.world.nav->HideWindow(PageType::Message);
    road.Button(PageType::InstallResult, "backToModsButton").Click();
    road.world.Frames(2);
    EXPECT_EQ(road.world.StackNames(), With(kToVersions, {"MainMenu"}));
    EXPECT_EQ(road.world.ActiveNames(), (Names{"MainMenu"}));
}

TEST_F(InstallManualTest, TheInstallPagesBackButtonLeadsToTheVersionsPopupOnce) {
    road.WalkToInstall(0);
    road.Button(PageType::Install, "backButton").Click();
    road.Button(PageType::Install, "backButton").Click();
    road.world.Frames(3);
    EXPECT_EQ(road.world.StackNames(), kToVersions);
    EXPECT_EQ(road.world.ActiveNames(), (Names{"Versions"}));
}

// The manual install's copy waits a moment after the press; an install page destroyed in that
// moment takes the copy with it: nothing is copied or handed to the plugin, and nothing of the
// page is touched afterwards.
TEST_F(InstallManualTest, APageDestroyedBeforeItsDelayedCopyTakesTheCopyWithIt) {
    road.StartCore();
    road.WalkToInstall(0);
    road.Button(PageType::Install, "installModManuallyButton").Click();
    ASSERT_EQ(road.world.StackNames(), With(kToInstall, {"Saving"}));
    road.world.nav->OpenedPage(PageType::Install)->DestroyImmediate();
    road.world.RunFor(0.5);
    EXPECT_FALSE(std::filesystem::exists(Copy(road, "4_Dragons.mcaddon")));
    EXPECT_FALSE(std::filesystem::exists(road.paths.downloadsFolder / "Dragons .mcaddon"));
    EXPECT_TRUE(road.Messages().empty());
}

// A save that fails, in the plugin or before the plugin is reached, leaves the player on the
// install page under "file_not_saved", free to try again or take the other way: the result page
// (and its rating request) comes after a save only.
TEST(InstallManualFailureTest, AFailedSaveLeavesTheInstallPageUnderFileNotSaved) {
    engine::testing::TimeoutGuard guard("failed saves", 60s);
    struct Case {
        const char* name;
        RoadOptions options;
        int modId;
        bool downloadsBlocked;
        const char* logged;
    };
    RoadOptions noPlugin;
    noPlugin.withPlugin = false;
    const Case cases[] = {
        {"downloads cannot be written", {}, 0, true, "PluginMinecraft: ApplyMod failed"},
        {"no packaged file", {}, 2, false, "cannot read the packaged add-on"},
        {"plugin missing", noPlugin, 0, false, "did not reach the plugin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoadWorld road(c.options);
        road.StartCore();
        road.WalkToInstall(c.modId);
        if (c.downloadsBlocked)
            engine::test::WriteFile(road.paths.downloadsFolder, "in the way");
        road.Button(PageType::Install, "installModManuallyButton").Click();
        ASSERT_TRUE(road.RunUntil([&road] { return !road.Messages().empty(); }));
        road.world.Frames(2);
        EXPECT_EQ(road.Messages(), (Names{"file_not_saved"}));
        EXPECT_EQ(road.world.StackNames(), With(kToInstall, {"Message"}));
        EXPECT_EQ(road.world.ActiveNames(), (Names{"Install", "Message"}));
        EXPECT_EQ(road.world.nav->OpenedPage(PageType::InstallResult), nullptr);
        EXPECT_TRUE(road.world.logs.Contains(c.logged));
        EXPECT_TRUE(road.Logged(Level::Error, "AppCore: the add-on was not saved: "));
        // A save that failed marks nothing.
        EXPECT_FALSE(road.world.appCore->Marks().Find(c.modId));

        // After OK the install page takes presses again.
        road.world.nav->HideWindow(PageType::Message);
        EXPECT_EQ(road.world.StackNames(), kToInstall);
        road.Button(PageType::Install, "installModManuallyButton").Click();
        EXPECT_EQ(road.world.StackNames(), With(kToInstall, {"Saving"}));
    }
}

TEST(InstallManualFailureTest, ARecordWithoutASaveNameStopsAtTheClick) {
    RoadOptions options;
    options.catalog = {"Dragons.mcaddon"};
    RoadWorld road(options);
    road.WalkToInstall(0);
    road.world.TakeClick();
    road.Button(PageType::Install, "installModManuallyButton").Click();
    EXPECT_TRUE(road.world.TakeClick());
    road.world.RunFor(0.5);
    EXPECT_EQ(road.world.StackNames(), kToInstall);
    EXPECT_TRUE(road.Logged(Level::Error, "manual install of mod 0 failed"));
    EXPECT_FALSE(std::filesystem::exists(road.paths.appDataFolder / "addons"));
    // Nothing is pending: the other button still works.
    road.Button(PageType::Install, "installModButton").Click();
    EXPECT_EQ(road.world.StackNames().back(), "Saving");
}

TEST(InstallResultTest, RateUsAsksForOneReviewPerPressAndLeavesThePage) {
    engine::testing::TimeoutGuard guard("rate us", 60s);
    RoadWorld road;
    road.WalkToInstall(0);
    road.Button(PageType::Install, "installModButton").Click();
    ASSERT_TRUE(road.RunUntil([&road] { return OnResultPage(road); }));
    int requests = 0;
    road.Page<InstallScreenResultController>(PageType::InstallResult).requestReview = [&] {
        ++requests;
    };
    road.world.TakeClick();
    road.Button(PageType::InstallResult, "rateUsButton").Click();
    EXPECT_TRUE(road.world.TakeClick());
    road.Button(PageType::InstallResult, "rateUsButton").Click();
    road.world.Frames(2);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(road.world.StackNames(), With(kToVersions, {"InstallResult"}));
}

}  // namespace
}  // namespace road_testing
