// MainMenuController: the hub page. Its buttons open the mods list, the instructions, the privacy
// policy and the settings; its toggle switches the click sound, and follows the sound switch each
// time the page is shown again; a row of cards shows the latest mods, each opening its mod's
// description page. UI thread only.
#pragma once

#include <cstdint>

#include "app/ui/base/base_screen_controller.h"
#include "engine/scene/signal.h"

namespace CoreV2::UI::MainMenu {

class MainMenuView;

class MainMenuController : public BaseScreenController {
  public:
    // How many of the latest mods the row shows.
    static constexpr std::int32_t kNewModsShown = 3;

    MainMenuView* currentView = nullptr;

    void OnSoundButtonClick(bool isOn);
    void OnModsButtonClick();
    void OnInstructionsButtonClick();
    void OnPrivacyButtonClick();
    void OnSettingsButtonClick();
    // The main menu has no way back: the press is the system's. The desktop program ignores it;
    // a phone build hands it to the platform, whose default back handling finishes the activity
    // and so leaves the app, as the system back key does on any app's first page.
    bool OnBackKey() override { return false; }

  protected:
    void OnCreate() override;
    // Subscribes; then, from the second activation on, sets the toggle from the sound switch,
    // which runs OnSoundButtonClick when that changes the toggle. The first activation comes
    // before the first frame and leaves the toggle as authored.
    void Enabled() override;
    void Subscribe() override;
    // Makes the latest mods' cards, once: the catalog does not change while the app runs.
    void OnFirstFrame() override;

  private:
    void PlayClick();
    void MakeNewModCards();
};

}  // namespace CoreV2::UI::MainMenu
