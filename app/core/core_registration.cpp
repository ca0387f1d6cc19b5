/*
 * Tells the component registry how to fill two component types: each gets a string name, a member
 * taken from authored data and pointers to services looked up by name. The compiler checks the
 * member pointers but not the strings, so a misspelled name still builds.
 */
#include "app/core/core_registration.h"

#include "app/catalog/mod_descriptions_so.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/i18n/localization_service.h"
#include "engine/loop/wall_clock.h"
#include "engine/storage/preference_store.h"

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    using CoreV2::Core::AppCore;
    using CoreV2::Core::SoundsManager;
    registry.Register<SoundsManager>("SoundsManager")
        .Field("clickClip", &SoundsManager::clickClip)
        .Inject("preferences", &SoundsManager::preferences, "PreferenceStore");
    // Only the clock is registered as optional, so code using wallClock must allow for its
    // absence.
    registry.Register<AppCore>("AppCore")
        .Field("modDescriptions", &AppCore::modDescriptions)
        .Inject("windowsManager", &AppCore::windowsManager, "WindowsManager")
        .Inject("soundsManager", &AppCore::soundsManager, "SoundsManager")
        .Inject("preferences", &AppCore::preferences, "PreferenceStore")
        .Inject("localization", &AppCore::localization, "LocalizationService")
        .InjectOptional("wallClock", &AppCore::wallClock, "WallClock");
}
