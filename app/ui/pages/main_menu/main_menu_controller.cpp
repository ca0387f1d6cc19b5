#include "app/ui/pages/main_menu/main_menu_controller.h"

#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/main_menu/main_menu_view.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace CoreV2::UI::MainMenu {

namespace {

template <class Listener>
engine::ListenerId ListenClick(engine::Button* button, Listener listener) {
    return button == nullptr ? 0 : button->onClick.Add(std::move(listener));
}

void ForgetClick(engine::Button* button, engine::ListenerId& id) {
    if (button != nullptr)
        button->onClick.Remove(id);
    id = 0;
}

}  // namespace

void MainMenuController::OnCreate() {
    BaseScreenController::OnCreate();
    currentView = dynamic_cast<MainMenuView*>(view);
}

void MainMenuController::Enabled() {
    BaseScreenController::Enabled();
    if (IsStartPassed && currentView != nullptr && currentView->SoundButton() != nullptr &&
        soundsManager != nullptr)
        currentView->SoundButton()->SetIsOn(soundsManager->IsSoundOn());
}

void MainMenuController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView == nullptr)
        return;
    modsListener = ListenClick(currentView->ModsButton(), [this] { OnModsButtonClick(); });
    instructionsListener =
        ListenClick(currentView->InstructionsButton(), [this] { OnInstructionsButtonClick(); });
    privacyListener = ListenClick(currentView->PrivacyButton(), [this] { OnPrivacyButtonClick(); });
    settingsListener =
        ListenClick(currentView->SettingsButton(), [this] { OnSettingsButtonClick(); });
    if (auto* toggle = currentView->SoundButton())
        soundListener = toggle->onValueChanged.Add([this](bool on) { OnSoundButtonClick(on); });
}

void MainMenuController::Unsubscribe() {
    if (currentView != nullptr) {
        ForgetClick(currentView->ModsButton(), modsListener);
        ForgetClick(currentView->InstructionsButton(), instructionsListener);
        ForgetClick(currentView->PrivacyButton(), privacyListener);
        ForgetClick(currentView->SettingsButton(), settingsListener);
        if (auto* toggle = currentView->SoundButton())
            toggle->onValueChanged.Remove(soundListener);
        soundListener = 0;
    }
    BaseScreenController::Unsubscribe();
}

void MainMenuController::PlayClick() {
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
}

void MainMenuController::OnSoundButtonClick(bool isOn) {
    if (soundsManager == nullptr)
        return;
    // Switching on is heard, switching off is silent.
    soundsManager->SetIsSoundOn(isOn);
    soundsManager->PlayClick();
}

void MainMenuController::OnModsButtonClick() {
    PlayClick();
    windowsManager->ShowModsScreen();
}

void MainMenuController::OnInstructionsButtonClick() {
    PlayClick();
    windowsManager->ShowInstructionScreen();
}

void MainMenuController::OnPrivacyButtonClick() {
    PlayClick();
    windowsManager->ShowPolicyScreen();
}

void MainMenuController::OnSettingsButtonClick() {
    PlayClick();
    windowsManager->ShowSettingsPopup();
}

}  // namespace CoreV2::UI::MainMenu
