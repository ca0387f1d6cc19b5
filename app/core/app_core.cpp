#include "app/core/app_core.h"

#include <stdexcept>
#include <vector>

#include "app/catalog/mod_descriptions_so.h"
#include "app/core/sounds_manager.h"
#include "app/game/minecraft_plugin.h"
#include "app/navigation/windows_manager.h"
#include "engine/i18n/localization_service.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/storage/preference_store.h"

namespace CoreV2::Core {

struct AppCore::SaveReports {
    engine::PostQueue* posts = nullptr;  // set before any handler exists; read on any thread
    AppCore* core = nullptr;             // read and cleared on the UI thread only
};

AppCore::AppCore() = default;

AppCore::~AppCore() {
    if (saveReports)
        saveReports->core = nullptr;
}

void AppCore::OnCreate() {
    saveReports = std::make_shared<SaveReports>();
    saveReports->posts = &Loop().Posts();
    saveReports->core = this;
}

void AppCore::OnFirstFrame() {
    StartRoutine(StartupJob());
}

void AppCore::OnDestroy() {
    if (saveReports)
        saveReports->core = nullptr;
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
    const float level = preferences != nullptr && preferences->HasKey(kSoundLevelKey)
                            ? preferences->GetFloat(kSoundLevelKey, 1.0f)
                            : 1.0f;
    if (soundsManager != nullptr)
        soundsManager->SetSoundLevel(level);

    if (preferences != nullptr && localization != nullptr && preferences->HasKey(kLocaleKey)) {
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
        // The handlers hold the relay, not this component, because the plugin may call them
        // from its thread at any time; they do what SavingSucceful and SavingUnssucceful do.
        bridge->SetCallbacks(
            [reports = saveReports](const std::string& savedAs) {
                PostSaveReport(reports, SavingResult::Successful, savedAs);
            },
            [reports = saveReports](const std::string& error) {
                PostSaveReport(reports, SavingResult::Unsuccessful, error);
            });
    }
}

void AppCore::PostSaveReport(const std::shared_ptr<SaveReports>& reports, SavingResult status,
                             std::string text) {
    if (!reports || reports->posts == nullptr) {
        engine::log::Error("AppCore: a save report arrived before the core was created");
        return;
    }
    reports->posts->Post([reports, status, text = std::move(text)] {
        if (status == SavingResult::Unsuccessful)
            engine::log::Error("AppCore: the add-on was not saved: " + text);
        if (reports->core != nullptr)
            reports->core->SetSavingResult(status, status == SavingResult::Successful ? text : "");
    });
}

void AppCore::SavingSucceful(const std::string& savedAs) {
    PostSaveReport(saveReports, SavingResult::Successful, savedAs);
}

void AppCore::SavingUnssucceful(const std::string& error) {
    PostSaveReport(saveReports, SavingResult::Unsuccessful, error);
}

void AppCore::SetSavingResult(SavingResult status, const std::string& savedAs) {
    if (windowsManager == nullptr) {
        engine::log::Error("AppCore: no navigator to show the save result with");
        return;
    }
    if (status == SavingResult::Unsuccessful) {
        // Back on the install page, under the failure's message: nothing was saved, so neither
        // the result page nor its rating request is due. Hiding pops the top of the back stack,
        // so the popup is hidden only when it is there: a late report keeps the page's entry.
        const std::vector<PageType>& stack = windowsManager->PagesStack();
        if (!stack.empty() && stack.back() == PageType::Saving)
            windowsManager->HideWindow(PageType::Saving);
        windowsManager->ShowUniversalMessage(kNotSavedMessageKey);
        return;
    }
    windowsManager->HideSavingPopup();
    windowsManager->ShowInstallModSavedScreen(savedAs);
    windowsManager->ShowUniversalMessage(kSavedMessageKey);
}

}  // namespace CoreV2::Core
