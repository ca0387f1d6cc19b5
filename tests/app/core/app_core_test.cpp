#include "app/core/app_core.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/catalog/mod_description.h"
#include "app/catalog/mod_descriptions_so.h"
#include "tests/app/core/core_world.h"
#include "tests/engine/storage/timeout_guard.h"

namespace core_testing {
namespace {

using engine::log::Level;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;

TEST(AppCoreStartupTest, RestoresTheSoundLevelAndTheLanguage) {
    struct Case {
        const char* name;
        std::map<std::string, StoredValue> stored;
        float level;
        bool soundOn;
        std::string locale;
    };
    const std::vector<Case> cases = {
        {"empty store", {}, 1.0f, true, "en"},
        {"silent level", {{"soundLv", 0.0f}}, 0.0f, false, "en"},
        {"level stored as text reads as the first-run level",
         {{"soundLv", std::string("loud")}},
         1.0f,
         true,
         "en"},
        {"half level and Russian",
         {{"soundLv", 0.5f}, {"locale", std::string("ru")}},
         0.5f,
         true,
         "ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreWorld world(c.stored);
        EXPECT_FALSE(world.sounds->IsSoundOn()) << "off until the level is assigned";
        world.loop.RunFrame();
        EXPECT_EQ(world.sounds->SoundLevel(), c.level);
        EXPECT_EQ(world.sounds->IsSoundOn(), c.soundOn);
        EXPECT_EQ(world.sounds->MainSource()->Volume(), c.level);
        EXPECT_EQ(world.preferences.GetFloat("soundLv", -1.0f), c.level) << "written back";
        ASSERT_NE(world.localization.SelectedLocale(), nullptr);
        EXPECT_EQ(world.localization.SelectedLocale()->code, c.locale);
    }
}

TEST(AppCoreStartupTest, AnUnknownStoredLocaleKeepsTheServicesChoiceWithAWarning) {
    CoreWorld world({{"locale", std::string("xx")}});
    world.localization.SetSelectedLocale(world.localization.FindLocale("ru"));  // start-up choice
    world.loop.RunFrame();
    EXPECT_EQ(world.localization.SelectedLocale()->code, "ru");
    EXPECT_TRUE(world.logs.Has(
        Level::Warning, "AppCore: the stored locale \"xx\" is not available; keeping \"ru\""));
}

TEST(AppCoreStartupTest, TheGameBridgeIsMadeAndGetsTheHandlersHalfASecondAfterTheFirstFrame) {
    engine::testing::TimeoutGuard guard("start-up", 30s);
    CoreWorld world;
    world.loop.RunFrame();
    world.RunFor(0.4);
    EXPECT_EQ(world.scene.Find(MinecraftPlugin::kObjectName), nullptr);
    world.RunFor(0.2);
    ASSERT_NE(world.scene.Find(MinecraftPlugin::kObjectName), nullptr);
    EXPECT_TRUE(world.plugin->IsReady());
    EXPECT_FALSE(world.logs.Contains("SetCallbacks before Init"));
    for (const auto& line : world.logs.Lines())
        EXPECT_NE(line.level, Level::Error) << line.text;
}

TEST(AppCoreTest, CatalogLookUpsReturnTheStoredRecordsAndFailOutsideTheCatalog) {
    CoreWorld world;
    EXPECT_EQ(world.appCore->GetModDescription(1).fileName, "12_Big_Cars.mcpack");
    EXPECT_EQ(&world.appCore->GetModDescription(0), &world.appCore->modDescriptions->data[0]);
    EXPECT_EQ(world.appCore->GetSubModDescription(0).fileName, "1_Extra.mcpack");
    EXPECT_THROW(world.appCore->GetModDescription(2), std::out_of_range);
    EXPECT_THROW(world.appCore->GetModDescription(-1), std::out_of_range);
    EXPECT_THROW(world.appCore->GetSubModDescription(1), std::out_of_range);
}

// The game's own record of its version wins over the player's pick, which wins over nothing; a
// pick that is no version is not kept.
TEST(AppCoreTest, ThePlayersGameVersionComesFromTheGameElseFromTheirPick) {
    CoreWorld world;
    EXPECT_EQ(world.appCore->PlayerGameVersion(), "");
    EXPECT_FALSE(world.appCore->GameVersionFromGame());
    world.appCore->SetPickedGameVersion("1.20.30");
    world.appCore->SetPickedGameVersion("1.20; drop");
    EXPECT_EQ(world.appCore->PlayerGameVersion(), "1.20.30");
    EXPECT_EQ(world.preferences.GetString(AppCore::kGameVersionKey), "1.20.30");
    engine::test::WriteFile(world.paths.appDataFolder / "game" / "minecraftpe" / "options.txt",
                            "last_played_version:1.21.20\n");
    EXPECT_EQ(world.appCore->PlayerGameVersion(), "1.21.20");
    EXPECT_TRUE(world.appCore->GameVersionFromGame());
}

// The manual install's end: the plugin's report comes on its worker thread, is posted, and the
// next frame turns it into navigator requests. A save ends on the install-result page under
// "file_saved"; a failure leaves the install page under "file_not_saved", so the player can try
// again or take the other way.
TEST(AppCoreSaveReportTest, ASaveEndsOnTheResultPageAndAFailureOnTheInstallPage) {
    engine::testing::TimeoutGuard guard("save reports", 60s);
    enum class Report { PluginSuccess, PluginError, ThreadWithoutPopup };
    for (Report report : {Report::PluginSuccess, Report::PluginError, Report::ThreadWithoutPopup}) {
        SCOPED_TRACE(static_cast<int>(report));
        CoreWorld world;
        world.loop.RunFrame();
        world.RunFor(0.6);  // the handlers are registered
        world.nav->ShowMainScreen();
        world.nav->ShowInstallModScreen(0);
        if (report == Report::PluginError)  // the plugin cannot make its downloads folder
            engine::test::WriteFile(world.paths.downloadsFolder, "in the way");

        if (report == Report::ThreadWithoutPopup) {
            std::thread([core = world.appCore] { core->SavingUnssucceful("late"); }).join();
        } else {
            world.nav->ShowSavingPopup();
            MinecraftPlugin::Instance(world.scene)
                ->AddModFromAppManually(kAddon, "Dragons .mcaddon");
        }
        const Names before = world.StackNames();
        // Wait, without running frames, until the report has been posted: nothing of it may
        // have touched the pages on the plugin's thread.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (world.loop.Posts().Empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_FALSE(world.loop.Posts().Empty());
        EXPECT_EQ(world.StackNames(), before);

        world.loop.RunFrame();
        // Active pages in drawing order: the message covers the page that stays.
        if (report == Report::PluginSuccess) {
            EXPECT_EQ(world.StackNames(),
                      (Names{"MainMenu", "Install", "InstallResult", "Message"}));
            EXPECT_EQ(world.ActiveNames(), (Names{"InstallResult", "Message"}));
            EXPECT_EQ(engine::test::ReadFile(world.paths.downloadsFolder / "Dragons .mcaddon"),
                      "dragon bytes");
        } else {
            EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Install", "Message"}));
            EXPECT_EQ(world.ActiveNames(), (Names{"Install", "Message"}));
        }
        if (report == Report::PluginError) {
            EXPECT_TRUE(world.logs.Contains("PluginMinecraft: ApplyMod failed"));
        }
    }
}

// A report with the saving popup already closed: a save still pops the top entry as it would
// pop the popup's; a failure leaves the back stack's entries alone.
TEST(AppCoreSaveReportTest, AReportWithTheSavingPopupClosed) {
    for (const auto status :
         {CoreV2::Core::SavingResult::Successful, CoreV2::Core::SavingResult::Unsuccessful}) {
        SCOPED_TRACE(static_cast<int>(status));
        CoreWorld world;
        world.nav->ShowMainScreen();
        world.nav->ShowInstallModScreen(0);
        world.nav->ShowSavingPopup();
        world.nav->HideWindow(PageType::Saving);
        ASSERT_EQ(world.StackNames(), (Names{"MainMenu", "Install"}));

        world.appCore->SetSavingResult(status);
        if (status == CoreV2::Core::SavingResult::Successful) {
            EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "InstallResult", "Message"}));
            EXPECT_EQ(world.ActiveNames(), (Names{"InstallResult", "Message"}));
        } else {
            EXPECT_EQ(world.StackNames(), (Names{"MainMenu", "Install", "Message"}));
            EXPECT_EQ(world.ActiveNames(), (Names{"Install", "Message"}));
        }
    }
}

TEST(AppCoreSaveReportTest, AReportAfterTheCoreIsGoneIsDropped) {
    engine::testing::TimeoutGuard guard("late report", 60s);
    CoreWorld world;
    world.loop.RunFrame();
    world.RunFor(0.6);
    MinecraftPlugin::Instance(world.scene)->AddModFromAppManually(kAddon, "Dragons .mcaddon");
    world.core->DestroyImmediate();
    world.plugin.reset();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (world.loop.Posts().Empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(world.loop.Posts().Empty());
    world.loop.RunFrames(2);  // the posted report finds no core and does nothing
    EXPECT_EQ(world.scene.Find("Core"), nullptr);
}

}  // namespace
}  // namespace core_testing
