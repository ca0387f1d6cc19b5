/*
 * Builds the services of one run from the command line, in an order where paths come before the
 * services that read files below them. The localization service picks its startup locale while it
 * is loaded, and a selection listener then keeps text direction and layout direction in step with
 * it. The container receives pointers to members of DesktopServices, so that object has to outlive
 * their use.
 */
#include "desktop/app/desktop_services.h"

#include <SDL.h>

#include <chrono>
#include <utility>

#include "desktop/plugin/plugin_minecraft.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_clock.h"
#include "engine/os/java_object.h"
#include "engine/storage/file_ops.h"

namespace desktop {

engine::AppPaths ResolveDesktopPaths(const DesktopOptions& options) {
    engine::AppPathOverrides overrides;
    overrides.dataDir = options.dataDir;
    overrides.assetsDir = options.assetsDir;
    overrides.downloadsDir = options.downloadsDir;
    return engine::ResolveAppPaths(overrides, engine::CurrentPathEnvironment());
}

namespace {

engine::WallClock MakeWallClock(const DesktopOptions& options, const engine::FrameClock& clock) {
    // Headless runs start at the real date-time and then follow the virtual frame time, so
    // date-time comparisons (ad pacing) agree with routine waits.
    if (options.Headless())
        return engine::WallClock(clock, std::chrono::system_clock::now());
    return engine::WallClock();
}

}  // namespace

std::vector<std::string> SystemPreferredLocales() {
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr)
        return codes;
    // SDL ends the list with an entry whose language is null, so no count is needed.
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        std::string code = l->language;
        // The country is optional: "ru" with "RU" gives "ru-RU", while "en" without one stays
        // "en".
        if (l->country != nullptr && *l->country != '\0')
            code += std::string("-") + l->country;
        codes.push_back(std::move(code));
    }
    // The caller owns the list SDL returned; the strings were copied into `codes`, so it can go
    // now.
    SDL_free(locales);
    return codes;
}

engine::LocalizationService LoadLocalization(const std::filesystem::path& assetsFolder,
                                             const std::vector<std::string>& preferred) {
    const std::filesystem::path file = assetsFolder / DesktopServices::kStringTableFile;
    // A missing file is not fatal: the run goes on with a service that has no table.
    if (!engine::FileExists(file)) {
        engine::log::Warning("localization: no string table at " + file.string() +
                             "; every text shows its key");
        return engine::LocalizationService();
    }
    auto load = engine::TryLoadStringTable(DesktopServices::kStringTableName, file);
    if (!load.table)
        return engine::LocalizationService();  // the load logged why
    // The default locale is passed on only when the table lists its code. The codes have to be
    // read here, before the table is moved into the service.
    bool hasDefault = false;
    for (const auto& code : load.table->Codes())
        hasDefault = hasDefault || code == DesktopServices::kDefaultLocale;
    engine::LocalizationService service(std::move(*load.table),
                                        hasDefault ? DesktopServices::kDefaultLocale : "");
    // With no startup locale found, the selection is left as the service made it.
    if (const engine::Locale* startup = service.ChooseStartupLocale(preferred))
        service.SetSelectedLocale(startup);
    return service;
}

// Members are initialised in the order the class declares them, not in the order of this list.
// `paths` is declared before `preferences`, `localization` and `textures`, which read it, and
// moving it below them would hand them an unconstructed object.
DesktopServices::DesktopServices(const DesktopOptions& options, const engine::FrameClock& clock)
    : paths(ResolveDesktopPaths(options)),
      preferences(paths.appDataFolder / "preferences.json"),
      localization(LoadLocalization(paths.packagedAssetsFolder, SystemPreferredLocales())),
      fileOpener(options.openWith),
      browserOpener(options.browser),
      wallClock(MakeWallClock(options, clock)),
      audioSettings{options.Headless() ? engine::AudioOutput::Silent : engine::AudioOutput::Device},
      textures(paths.packagedAssetsFolder),
      adsProfile(options.adsProfile),
      bridge(std::make_unique<engine::JavaBridge>()) {
    PluginMinecraftSettings settings;
    settings.gameDir = options.gameDir;
    // The plugin gets the resolved downloads folder, which has the default filled in, and not the
    // raw option; the game folder is passed as given.
    settings.downloadsDir = paths.downloadsFolder;
    plugin = RegisterPluginMinecraft(*bridge, settings);
    // The plugin is initialised with the host activity; the desktop has no activity, so a plain
    // stand-in object takes its place.
    bridge->SetHostActivity(engine::JavaObject::Instance("android.app.Activity"));
    // Text of a right-to-left locale reads and aligns right to left, and the layout mirrors,
    // whoever selects the locale.
    auto applyDirection = [this](const engine::Locale* locale) {
        const bool rightToLeft = locale != nullptr && engine::IsRightToLeftLocale(locale->code);
        fonts.SetDirection(rightToLeft ? engine::TextDirection::RightToLeft
                                       : engine::TextDirection::Auto);
        layoutDirection = rightToLeft ? engine::LayoutDirection::RightToLeft
                                      : engine::LayoutDirection::LeftToRight;
        if (applyLayoutDirection)
            applyLayoutDirection(layoutDirection);
    };
    // The startup locale was selected inside LoadLocalization, before this listener existed, so
    // the direction is applied once by hand. The lambda keeps `this`, which holds because the
    // class cannot be copied.
    localization.SetSelectionListener(applyDirection);
    applyDirection(localization.SelectedLocale());
}

// The resets run in the destructor's body, before the other members are destroyed, so the fonts,
// preferences and strings still exist while the bridge shuts down.
DesktopServices::~DesktopServices() {
    plugin.reset();
    bridge.reset();
}

void DesktopServices::FollowLayoutDirection(std::function<void(engine::LayoutDirection)> apply) {
    applyLayoutDirection = std::move(apply);
    // The constructor has already worked out the direction, so a new follower gets the current
    // value without waiting for a change. An empty `apply` ends the following.
    if (applyLayoutDirection)
        applyLayoutDirection(layoutDirection);
}

void DesktopServices::BindInto(engine::DependencyContainer& container) {
    container.Bind<engine::AppPaths>(&paths);
    container.Bind<engine::PreferenceStore>(&preferences);
    container.Bind<engine::LocalizationService>(&localization);
    container.Bind<engine::JavaBridge>(bridge.get());
    container.Bind<engine::ExternalFileOpener>(&fileOpener);
    container.Bind<engine::BrowserOpener>(&browserOpener);
    container.Bind<engine::WallClock>(&wallClock);
    container.Bind<engine::AudioSettings>(&audioSettings);
    container.Bind<engine::TextureCache>(&textures);
    container.Bind<engine::FontLibrary>(&fonts);
}

}  // namespace desktop
