#include "app/ui/pages/install/install_screen_controller.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>

#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/game/minecraft_plugin.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/install/install_screen_view.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/os/process_launcher.h"
#include "engine/ui/button.h"

namespace CoreV2::UI::InstallScreen {

void InstallScreenController::OnCreate() {
    InstallScreenBaseController::OnCreate();
    currentView = dynamic_cast<InstallScreenView*>(view);
    if (currentView == nullptr)
        engine::log::Error("InstallScreenController: the page has no InstallScreenView");
}

bool InstallScreenController::IsInstallPending() const {
    const engine::SceneObject* saving =
        windowsManager != nullptr ? windowsManager->OpenedPage(PageType::Saving) : nullptr;
    return saving != nullptr && saving->ActiveInHierarchy();
}

void InstallScreenController::Subscribe() {
    InstallScreenBaseController::Subscribe();
    if (currentView == nullptr)
        return;
    if (currentView->InstallModButton() != nullptr)
        ListenWhileActive(currentView->InstallModButton()->onClick.Subscribe(
            [this] { OnInstallAutoButtonClick(); }));
    if (currentView->InstallModManuallyButton() != nullptr)
        ListenWhileActive(currentView->InstallModManuallyButton()->onClick.Subscribe(
            [this] { OnInstallManuallyButtonClick(); }));
}

void InstallScreenController::Init(std::shared_ptr<PageConfig> cfg) {
    InstallScreenBaseController::Init(cfg);
    modId = cfg->ReadInt("id");
}

void InstallScreenController::ShowMessage(std::string_view key) {
    windowsManager->ShowUniversalMessage(std::string(key));
}

void InstallScreenController::OnInstallAutoButtonClick() {
    if (IsInstallPending())
        return;
    soundsManager->PlayClick();
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(OwnerScene());
    const std::optional<bool> installed =
        bridge != nullptr ? bridge->TryCheckMcpeInstalled() : std::nullopt;
    if (!installed.has_value()) {
        // The plugin could not be asked: saying the game is missing could be wrong.
        ShowMessage(kCheckFailedKey);
        return;
    }
    if (*installed) {
        // The popup stays while the file is copied and handed over; the result page waits for
        // the outcome, so that it never shows for an install that failed.
        windowsManager->ShowSavingPopup();
        StartJob(InstallAutoJob());
        return;
    }
    ShowMessage(kNotInstalledKey);
    // Hiding the result page pops the top entry of the back stack, which is the message's
    // unless the result page is the one on show; so only an active result page is hidden.
    engine::SceneObject* result = windowsManager->OpenedPage(PageType::InstallResult);
    if (result != nullptr && result->ActiveInHierarchy())
        windowsManager->HideInstallModResultScreen();
}

engine::Routine InstallScreenController::InstallAutoJob() {
    co_await engine::EndOfFrame();
    std::shared_ptr<const engine::ProcessOutcome> opener;
    try {
        const ModDescription& record = appCore->GetModDescription(modId);
        MinecraftPlugin* bridge = MinecraftPlugin::Instance(OwnerScene());
        if (bridge != nullptr)
            opener = bridge->AddModFromApp(record.fileName);
    } catch (const std::exception& e) {
        engine::log::Error(std::string("InstallScreenController: automatic install of mod ") +
                           std::to_string(modId) + " failed: " + e.what());
    }
    if (!opener) {
        co_await engine::NextFrame();
        EndAutoInstall(false);
        co_return;
    }
    const auto started = std::chrono::steady_clock::now();
    const auto verdict = std::chrono::duration<double>(kOpenerVerdictSeconds);
    // The outcome is shown in a later frame's routine step, before that frame's layout, never
    // after a frame's drawing (where this job woke), even when the program has already exited.
    do {
        co_await engine::NextFrame();
    } while (opener->state == engine::ProcessOutcome::State::Running &&
             std::chrono::steady_clock::now() - started < verdict);
    const bool failed = opener->state == engine::ProcessOutcome::State::Failed;
    if (failed) {
        engine::log::Error("InstallScreenController: the program that got mod " +
                           std::to_string(modId) + " failed");
    }
    EndAutoInstall(!failed);
}

void InstallScreenController::EndAutoInstall(bool handedOver) {
    if (windowsManager == nullptr)
        return;
    // Only the popup this install put up is taken down: hiding pops the top of the back stack.
    if (IsInstallPending() && !windowsManager->PagesStack().empty() &&
        windowsManager->PagesStack().back() == PageType::Saving)
        windowsManager->HideWindow(PageType::Saving);
    if (handedOver) {
        appCore->RecordHandedOver(modId);
        windowsManager->ShowInstallModResultScreen();
    } else {
        ShowMessage(kInstallFailedKey);
    }
}

void InstallScreenController::OnInstallManuallyButtonClick() {
    if (IsInstallPending())
        return;
    soundsManager->PlayClick();
    ModDescription md;
    std::string saveName;
    try {
        md = appCore->GetModDescription(modId);
        saveName = md.GetSaveName();
    } catch (const std::exception& e) {
        // A record without a save name: nothing is shown and nothing is copied.
        engine::log::Error(std::string("InstallScreenController: manual install of mod ") +
                           std::to_string(modId) + " failed: " + e.what());
        return;
    }
    engine::log::Info(md.fileName + " " + saveName);
    windowsManager->ShowSavingPopup();
    appCore->ExpectManualSave(modId);
    StartJob(InstalModManuallyJob(std::move(md)));
}

engine::Routine InstallScreenController::InstalModManuallyJob(ModDescription md) {
    co_await engine::WaitSeconds(0.1);
    bool handedOver = false;
    try {
        MinecraftPlugin* bridge = MinecraftPlugin::Instance(OwnerScene());
        handedOver =
            bridge != nullptr && bridge->AddModFromAppManually(md.fileName, md.GetSaveName());
    } catch (const std::exception& e) {
        engine::log::Error(std::string("InstallScreenController: ") + e.what());
    }
    if (handedOver)
        co_return;
    // No report will come from the plugin: end the saving popup as a failed save does.
    appCore->SavingUnssucceful("the add-on " + md.fileName + " did not reach the plugin");
}

}  // namespace CoreV2::UI::InstallScreen
