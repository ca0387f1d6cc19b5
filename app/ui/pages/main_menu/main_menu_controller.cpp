#include "app/ui/pages/main_menu/main_menu_controller.h"

#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/main_menu/main_menu_view.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace CoreV2::UI::MainMenu {

namespace {

template <class Listener>
engine::Subscription ListenClick(engine::Button* button, Listener listener) {
    return button == nullptr ? engine::Subscription()
                             : button->onClick.Subscribe(std::move(listener));
}

}  // namespace

void MainMenuController::OnCreate() {
    BaseScreenController::OnCreate();
    currentView = dynamic_cast<MainMenuView*>(view);
}

void MainMenuController::Enabled() {
    BaseScreenController::Enabled();
    if (IsStartPassed && currentView != nullptr && currentView->SoundButton() != nullptr)
        currentView->SoundButton()->SetIsOn(soundsManager->IsSoundOn());
}

void MainMenuController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView == nullptr)
        return;
    ListenWhileActive(ListenClick(currentView->ModsButton(), [this] { OnModsButtonClick(); }));
    ListenWhileActive(
        ListenClick(currentView->InstructionsButton(), [this] { OnInstructionsButtonClick(); }));
    ListenWhileActive(
        ListenClick(currentView->PrivacyButton(), [this] { OnPrivacyButtonClick(); }));
    ListenWhileActive(
        ListenClick(currentView->SettingsButton(), [this] { OnSettingsButtonClick(); }));
    if (auto* toggle = currentView->SoundButton())
        ListenWhileActive(
            toggle->onValueChanged.Subscribe([this](bool on) { OnSoundButtonClick(on); }));
}

void MainMenuController::PlayClick() {
    soundsManager->PlayClick();
}

void MainMenuController::OnSoundButtonClick(bool isOn) {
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
