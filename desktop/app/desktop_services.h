// DesktopServices: the platform services of a desktop run (preferences, strings, the Java bridge
// with the game-side plugin stand-in, openers, clocks, audio settings, textures, fonts), made
// from the command line and bound into the dependency container by type. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/app/desktop_options.h"
#include "engine/audio/audio_source.h"
#include "engine/i18n/localization_service.h"
#include "engine/loop/wall_clock.h"
#include "engine/os/browser_opener.h"
#include "engine/os/external_file_opener.h"
#include "engine/os/java_bridge.h"
#include "engine/storage/app_paths.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/draw/font_library.h"
#include "engine/ui/draw/texture_cache.h"
#include "engine/ui/layout_direction.h"

namespace engine {
class DependencyContainer;
class FrameClock;
}  // namespace engine

namespace desktop {

class PluginMinecraft;

class DesktopServices {
  public:
    // The project's default interface language, used when the system prefers none of the table's.
    static constexpr const char* kDefaultLocale = "en";
    // The string table the app reads, and where it lies in the assets folder.
    static constexpr const char* kStringTableName = "Translations";
    static constexpr const char* kStringTableFile = "strings/translations.csv";

    // `clock` is the frame loop's; headless runs give the wall clock its virtual time.
    DesktopServices(const DesktopOptions& options, const engine::FrameClock& clock);
    // The Java bridge goes first: it joins the plugin's worker, whose reports post to the frame
    // loop, while everything else still exists.
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Binds every service by its type (AppPaths, PreferenceStore, LocalizationService,
    // JavaBridge, ExternalFileOpener, BrowserOpener, WallClock, AudioSettings, TextureCache,
    // FontLibrary).
    void BindInto(engine::DependencyContainer& container);

    const engine::AppPaths& Paths() const { return paths; }
    engine::PreferenceStore& Preferences() { return preferences; }
    engine::LocalizationService& Localization() { return localization; }
    engine::JavaBridge& Bridge() { return *bridge; }
    engine::TextureCache& Textures() { return textures; }
    engine::FontLibrary& Fonts() { return fonts; }
    engine::WallClock& Clock() { return wallClock; }
    const std::string& AdsProfile() const { return adsProfile; }

    // Hands the layout direction of the selected locale to `apply` now and at each change of the
    // selection: the UI that lays out the app follows it.
    void FollowLayoutDirection(std::function<void(engine::LayoutDirection)> apply);

  private:
    // First, so that fontconfig's search runs while the string table and the rest are read.
    engine::FontLibrary fonts;
    engine::AppPaths paths;
    engine::PreferenceStore preferences;
    engine::LocalizationService localization;
    engine::ExternalFileOpener fileOpener;
    engine::BrowserOpener browserOpener;
    engine::WallClock wallClock;
    engine::AudioSettings audioSettings;
    engine::TextureCache textures;
    std::string adsProfile;
    engine::LayoutDirection layoutDirection = engine::LayoutDirection::LeftToRight;
    std::function<void(engine::LayoutDirection)> applyLayoutDirection;
    std::shared_ptr<PluginMinecraft> plugin;
    std::unique_ptr<engine::JavaBridge> bridge;
};

// The folders of a run: the command line's, else the defaults of the user's environment.
engine::AppPaths ResolveDesktopPaths(const DesktopOptions& options);

// The system's preferred locales, most preferred first ("ru-RU", "en"), from SDL.
std::vector<std::string> SystemPreferredLocales();

// The string table file of `assetsFolder` loaded into a service (none when the file is missing
// or faulty, the fault logged), with `preferred` choosing the selected locale.
engine::LocalizationService LoadLocalization(const std::filesystem::path& assetsFolder,
                                             const std::vector<std::string>& preferred);

}  // namespace desktop
