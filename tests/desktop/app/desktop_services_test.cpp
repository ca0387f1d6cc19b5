/*
 * Checks what a desktop run sets up before any page shows: the language picked from the system's
 * list, the services put into the dependency container, and the text direction that follows the
 * selected locale. The tests that build the whole service set describe a headless run in options,
 * point its folders into a temporary directory, and then ask the services what reached them. Frame
 * time comes from a frame loop whose clock is handed to the services, so running frames moves
 * their time. The asset paths are relative, so the tests must run from the folder that holds them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/app/desktop_services.h"
#include "desktop/plugin/plugin_minecraft.h"
#include "engine/di/dependency_container.h"
#include "engine/loop/frame_loop.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

TEST(DesktopServices, StartupLocaleFollowsTheSystemsPreference) {
    struct Case {
        std::vector<std::string> preferred;
        std::string selected;
    };
    // The list is tried in order and the first language the table has wins. A region does not stop
    // a match: "ru-RU" selects "ru", while "de-DE" finds nothing and passes the choice on to the
    // next entry.
    const std::vector<Case> cases{
        {{"ru-RU", "en"}, "ru"},
        {{"de-DE", "ru"}, "ru"},
        {{"de-DE"}, "en"},  // none of the table's: the project default
        {{}, "en"},
    };
    for (const auto& c : cases) {
        auto service = LoadLocalization("tests/fixtures/demo", c.preferred);
        // The lines below read through this pointer, so a null has to end the test here.
        ASSERT_NE(service.SelectedLocale(), nullptr);
        EXPECT_EQ(service.SelectedLocale()->code, c.selected);
        EXPECT_EQ(service.DefaultLocale()->code, "en");
    }
    auto ru = LoadLocalization("tests/fixtures/demo", {"ru"});
    EXPECT_EQ(ru.GetString("Translations", "demo_tap"), "Нажми");

    // Without a table every text shows its key, and the app still starts.
    auto none = LoadLocalization("tests/fixtures/no_such_folder", {"en"});
    EXPECT_TRUE(none.AvailableLocales().empty());
    EXPECT_EQ(none.GetString("Translations", "demo_tap"), "[missing: demo_tap]");
}

TEST(DesktopServices, BindsEveryServiceAndFollowsTheCommandLine) {
    // The process id keeps test processes running side by side out of each other's folder;
    // clearing it first drops what an earlier run with the same id left.
    const fs::path dir =
        fs::temp_directory_path() / ("modshelf_services_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    DesktopOptions options;
    options.display = DisplayMode::Headless;
    options.dataDir = dir / "data";
    options.assetsDir = "tests/fixtures/demo";
    options.downloadsDir = dir / "downloads";
    options.gameDir = dir / "game";
    options.adsProfile = "slow";
    // Declared outside the block so that the loop outlives the services, which are given its
    // clock.
    engine::FrameLoop loop;
    {
        DesktopServices services(options, loop.Clock());
        engine::DependencyContainer container;
        services.BindInto(container);
        EXPECT_NE(container.Resolve<engine::AppPaths>(), nullptr);
        EXPECT_NE(container.Resolve<engine::PreferenceStore>(), nullptr);
        EXPECT_NE(container.Resolve<engine::LocalizationService>(), nullptr);
        EXPECT_NE(container.Resolve<engine::JavaBridge>(), nullptr);
        EXPECT_NE(container.Resolve<engine::ExternalFileOpener>(), nullptr);
        EXPECT_NE(container.Resolve<engine::BrowserOpener>(), nullptr);
        EXPECT_NE(container.Resolve<engine::WallClock>(), nullptr);
        EXPECT_NE(container.Resolve<engine::TextureCache>(), nullptr);
        EXPECT_NE(container.Resolve<engine::FontLibrary>(), nullptr);
        auto* audio = container.Resolve<engine::AudioSettings>();
        ASSERT_NE(audio, nullptr);
        // No audio option is set above; a headless run is expected to play nothing.
        EXPECT_EQ(audio->output, engine::AudioOutput::Silent);

        EXPECT_EQ(services.Paths().appDataFolder, dir / "data");
        EXPECT_EQ(services.Paths().downloadsFolder, dir / "downloads");
        EXPECT_EQ(services.Preferences().File(), dir / "data" / "preferences.json");
        EXPECT_EQ(services.AdsProfile(), "slow");
        EXPECT_TRUE(services.Bridge().HasClass(PluginMinecraft::kClassName));
        EXPECT_NE(services.Bridge().HostActivity(), nullptr);

        // The game counts as installed once its folder exists (--game-dir reached the plugin).
        auto plugin = services.Bridge().NewObject(PluginMinecraft::kClassName);
        // Only the path has been given so far and nothing has created the folder. The same plugin
        // object answers differently two lines on, so the answer must be looked up at each call
        // and not kept.
        EXPECT_FALSE(services.Bridge().CallStaticBoolean(plugin, "IsMcpeInstalled"));
        fs::create_directories(dir / "game");
        EXPECT_TRUE(services.Bridge().CallStaticBoolean(plugin, "IsMcpeInstalled"));

        // Headless: the device clock moves with the virtual frame time, not the real one.
        loop.RunFrame();
        // The first reading comes after one frame, so the difference covers just the 60 frames
        // that follow: 60 steps of 1/60 s make 1 s, with a millisecond left for rounding.
        const auto before = services.Clock().Now();
        loop.RunFrames(60);
        const auto moved = std::chrono::duration<double>(services.Clock().Now() - before);
        EXPECT_NEAR(moved.count(), 1.0, 1e-3);
    }
    // Runs after the block has destroyed the services, so none of them still uses the folder.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// Choosing Arabic makes text read and align right to left, and choosing another language
// afterwards undoes it, whoever selects the locale.
TEST(DesktopServices, TheSelectedLocaleSetsTheTextDirection) {
    const fs::path dir =
        fs::temp_directory_path() / ("modshelf_direction_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    DesktopOptions options;
    options.display = DisplayMode::Headless;
    options.dataDir = dir / "data";
    // The demo fixture has no German, as the locale cases above show, so this test needs the
    // larger table.
    options.assetsDir = "assets";
    options.downloadsDir = dir / "downloads";
    engine::FrameLoop loop;
    {
        DesktopServices services(options, loop.Clock());
        auto& l10n = services.Localization();
        // Arabic comes twice, so the switch is checked from the starting locale and again after
        // German had undone it. The other languages give Auto, not a fixed left to right.
        const struct {
            const char* code;
            engine::TextDirection direction;
        } cases[] = {{"ar", engine::TextDirection::RightToLeft},
                     {"de", engine::TextDirection::Auto},
                     {"ar", engine::TextDirection::RightToLeft},
                     {"en", engine::TextDirection::Auto}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.code);
            const engine::Locale* locale = l10n.FindLocale(c.code);
            ASSERT_NE(locale, nullptr);
            // The locale is set on the localization service alone and the direction is read from
            // the fonts, so the services themselves must carry the change from one to the other.
            l10n.SetSelectedLocale(locale);
            EXPECT_EQ(services.Fonts().Direction(), c.direction);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace desktop
