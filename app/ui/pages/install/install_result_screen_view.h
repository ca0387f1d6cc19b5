// InstallResultScreenView: the install-result page's account of what happened, its way back to
// the main menu and its rate-us button. UI thread only.
#pragma once

#include "app/ui/pages/install/install_screen_view_base.h"

namespace engine {
class LocalizedText;
class Text;
}  // namespace engine

namespace CoreV2::UI::InstallScreen {

class InstallResultScreenView : public InstallScreenViewBase {
  public:
    // Authored.
    engine::Button* backToModsButton = nullptr;   // back to the main menu
    engine::Button* rateUsButton = nullptr;       // the store's review request
    engine::LocalizedText* resultText = nullptr;  // what happened on the road taken
    engine::Text* savedFileText = nullptr;        // the name of the file saved into Downloads
    engine::LocalizedText* helpText = nullptr;    // what to do next, or if nothing happened

    engine::Button* BackToModsButton() const { return backToModsButton; }
    engine::Button* RateUsButton() const { return rateUsButton; }
    engine::LocalizedText* ResultText() const { return resultText; }
    engine::Text* SavedFileText() const { return savedFileText; }
    engine::LocalizedText* HelpText() const { return helpText; }
};

}  // namespace CoreV2::UI::InstallScreen
