// MainMenuView: the main menu's widgets: the buttons to the mods list, the instructions, the
// privacy policy and the settings, and the click-sound toggle. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace CoreV2::UI::MainMenu {

class MainMenuView : public BaseScreenView {
  public:
    // Authored.
    engine::Button* modsButton = nullptr;
    engine::Button* instructionsButton = nullptr;
    engine::Button* privacyButton = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Toggle* soundButton = nullptr;  // on: the click sound is on

    engine::Button* ModsButton() const { return modsButton; }
    engine::Button* InstructionsButton() const { return instructionsButton; }
    engine::Button* PrivacyButton() const { return privacyButton; }
    engine::Button* SettingsButton() const { return settingsButton; }
    engine::Toggle* SoundButton() const { return soundButton; }
};

}  // namespace CoreV2::UI::MainMenu
