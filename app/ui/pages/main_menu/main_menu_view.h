// MainMenuView: the main menu's widgets: the buttons to the mods list, the instructions, the
// privacy policy and the settings, and the click-sound toggle. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/view_widgets.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace CoreV2::UI::MainMenu {

// The widgets, as (type, field, accessor).
#define MAIN_MENU_VIEW_WIDGETS(WIDGET)                              \
    WIDGET(engine::Button*, modsButton, ModsButton)                 \
    WIDGET(engine::Button*, instructionsButton, InstructionsButton) \
    WIDGET(engine::Button*, privacyButton, PrivacyButton)           \
    WIDGET(engine::Button*, settingsButton, SettingsButton)         \
    WIDGET(engine::Toggle*, soundButton, SoundButton) /* on: the click sound is on */

class MainMenuView : public BaseScreenView {
    MODSHELF_VIEW_WIDGETS(MainMenuView, MAIN_MENU_VIEW_WIDGETS)
};

#undef MAIN_MENU_VIEW_WIDGETS

}  // namespace CoreV2::UI::MainMenu
