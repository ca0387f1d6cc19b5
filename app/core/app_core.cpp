#include "app/core/app_core.h"

#include <ctime>
#include <stdexcept>
#include <vector>

#include "app/catalog/game_version.h"
#include "app/catalog/mod_description.h"
#include "app/catalog/mod_marks.h"

#include "app/catalog/mod_descriptions_so.h"
#include "app/core/sounds_manager.h"
#include "app/game/minecraft_plugin.h"
#include "app/navigation/windows_manager.h"
#include "engine/i18n/localization_service.h"
#include "engine/log/log.h"
#include "engine/loop/wall_clock.h"
#include "engine/storage/preference_store.h"

namespace CoreV2::Core {

AppCore::AppCore() = default;
AppCore::~AppCore() = default;

void AppCore::OnCreate() {
    saveReports = Poster();
}

void AppCore::OnFirstFrame() {
    StartRoutine(StartupJob());
}

const ModDescription& AppCore::GetModDescription(std::int32_t id) const {
    if (!modDescriptions)
        throw std::out_of_range("AppCore has no catalog to look mod " + std::to_string(id) + " up");
    return modDescriptions->GetByID(id);
}

const ModDescription& AppCore::GetSubModDescription(std::int32_t id) const {
    if (!modDescriptions)
        throw std::out_of_range("AppCore has no catalog to look sub-mod " + std::to_string(id) +
                                " up");
    return modDescriptions->GetSubModByID(id);
}

engine::Routine AppCore::StartupJob() {
    // An entry of the wrong kind reads as the first-run level (the store warns about it), so
    // a damaged entry cannot keep the start-up from registering the save handlers.
    const float level =
        preferences->HasKey(kSoundLevelKey) ? preferences->GetFloat(kSoundLevelKey, 1.0f) : 1.0f;
    soundsManager->SetSoundLevel(level);

    if (preferences->HasKey(kLocaleKey)) {
        const std::string code = preferences->GetString(kLocaleKey);
        if (const engine::Locale* locale = localization->FindLocale(code)) {
            localization->SetSelectedLocale(locale);
        } else {
            // A code the table no longer offers keeps the service's own start-up choice rather
            // than selecting no language at all.
            const engine::Locale* kept = localization->SelectedLocale();
            engine::log::Warning("AppCore: the stored locale \"" + code +
                                 "\" is not available; keeping " +
                                 (kept != nullptr ? "\"" + kept->code + "\"" : "the default"));
        }
    }

    co_await engine::WaitSeconds(0.5);

    if (MinecraftPlugin* bridge = MinecraftPlugin::Instance(OwnerScene())) {
        // The plugin may call the handlers from its thread at any time: they do what
        // SavingSucceful and SavingUnssucceful do, through this component's poster.
        bridge->SetCallbacks(
            [this, reports = saveReports](const std::string& savedAs) {
                PostSaveReport(reports, this, SavingResult::Successful, savedAs);
            },
            [this, reports = saveReports](const std::string& error) {
                PostSaveReport(reports, this, SavingResult::Unsuccessful, error);
            });
    }
}

void AppCore::PostSaveReport(const engine::ComponentPoster& reports, AppCore* core,
                             SavingResult status, std::string text) {
    if (!reports.Valid()) {
        engine::log::Error("AppCore: a save report arrived before the core was created");
        return;
    }
    reports.Post([core, status, text = std::move(text)] {
        if (status == SavingResult::Unsuccessful)
            engine::log::Error("AppCore: the add-on was not saved: " + text);
        core->SetSavingResult(status, status == SavingResult::Successful ? text : "");
    });
}

void AppCore::SavingSucceful(const std::string& savedAs) {
    PostSaveReport(saveReports, this, SavingResult::Successful, savedAs);
}

void AppCore::SavingUnssucceful(const std::string& error) {
    PostSaveReport(saveReports, this, SavingResult::Unsuccessful, error);
}

void AppCore::SetSavingResult(SavingResult status, const std::string& savedAs) {
    if (status == SavingResult::Unsuccessful) {
        // Back on the install page, under the failure's message: nothing was saved, so neither
        // the result page nor its rating request is due. Hiding pops the top of the back stack,
        // so the popup is hidden only when it is there: a late report keeps the page's entry.
        const std::vector<PageType>& stack = windowsManager->PagesStack();
        if (!stack.empty() && stack.back() == PageType::Saving)
            windowsManager->HideWindow(PageType::Saving);
        windowsManager->ShowUniversalMessage(kNotSavedMessageKey);
        pendingManualSave.reset();
        return;
    }
    if (pendingManualSave) {
        RecordHandedOver(*pendingManualSave);
        pendingManualSave.reset();
    }
    windowsManager->HideSavingPopup();
    windowsManager->ShowInstallModSavedScreen(savedAs);
    windowsManager->ShowUniversalMessage(kSavedMessageKey);
}

ModMarks& AppCore::Marks() {
    if (!marks)
        marks = std::make_unique<ModMarks>(*preferences);
    return *marks;
}

void AppCore::RecordHandedOver(std::int32_t id) {
    std::string version;
    try {
        version = GetModDescription(id).addonVersion;
    } catch (const std::exception& e) {
        engine::log::Error(std::string("AppCore: no mark for mod ") + std::to_string(id) + ": " +
                           e.what());
        return;
    }
    std::string time;
    if (wallClock != nullptr) {
        const std::time_t now = std::chrono::system_clock::to_time_t(wallClock->Now());
        std::tm utc{};
        char text[32];
        if (gmtime_r(&now, &utc) != nullptr &&
            std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) > 0)
            time = text;
    }
    Marks().Record(id, version, time);
}

std::string AppCore::PlayerGameVersion() {
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(OwnerScene());
    if (bridge != nullptr) {
        const std::string fromGame = bridge->GameVersion();
        if (ParseDottedVersion(fromGame))
            return fromGame;
    }
    const std::string picked = preferences->GetString(kGameVersionKey);
    return ParseDottedVersion(picked) ? picked : std::string();
}

bool AppCore::GameVersionFromGame() {
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(OwnerScene());
    return bridge != nullptr && ParseDottedVersion(bridge->GameVersion()).has_value();
}

void AppCore::SetPickedGameVersion(const std::string& version) {
    if (!ParseDottedVersion(version)) {
        engine::log::Warning("AppCore: \"" + version + "\" is no game version; not kept");
        return;
    }
    preferences->SetString(kGameVersionKey, version);
    preferences->Flush();
}

}  // namespace CoreV2::Core
