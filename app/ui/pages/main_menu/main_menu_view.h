// MainMenuView: the main menu's widgets: the buttons to the mods list, the instructions, the
// privacy policy and the settings, the click-sound toggle, and the row of the latest mods with
// what it is made from. UI thread only.
#pragma once

#include <memory>

#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/view_widgets.h"

class ModDescriptionsSO;

namespace engine {
class Button;
class SceneObject;
class Toggle;
struct SceneTemplate;
}  // namespace engine

namespace CoreV2::UI::MainMenu {

// The widgets, as (type, field, accessor).
#define MAIN_MENU_VIEW_WIDGETS(WIDGET)                                                \
    WIDGET(engine::Button*, modsButton, ModsButton)                                   \
    WIDGET(engine::Button*, instructionsButton, InstructionsButton)                   \
    WIDGET(engine::Button*, privacyButton, PrivacyButton)                             \
    WIDGET(engine::Button*, settingsButton, SettingsButton)                           \
    WIDGET(engine::Toggle*, soundButton, SoundButton) /* on: the click sound is on */ \
    /* The row the latest mods' cards are made in, newest first from the catalog. */  \
    WIDGET(engine::SceneObject*, newMods, NewMods)                                    \
    WIDGET(std::shared_ptr<ModDescriptionsSO>, catalog, Catalog)                      \
    /* One card: a ModSelectScrollViewItem with a picture and a title. */             \
    WIDGET(std::shared_ptr<engine::SceneTemplate>, newModCard, NewModCard)

class MainMenuView : public BaseScreenView {
    MODSHELF_VIEW_WIDGETS(MainMenuView, MAIN_MENU_VIEW_WIDGETS)
};

#undef MAIN_MENU_VIEW_WIDGETS

}  // namespace CoreV2::UI::MainMenu
