// InstallResultScreenView: the install-result page's way back to the main menu and its rate-us
// button. UI thread only.
#pragma once

#include "app/ui/pages/install/install_screen_view_base.h"

namespace CoreV2::UI::InstallScreen {

class InstallResultScreenView : public InstallScreenViewBase {
  public:
    // Authored.
    engine::Button* backToModsButton = nullptr;  // back to the main menu
    engine::Button* rateUsButton = nullptr;      // the store's review request

    engine::Button* BackToModsButton() const { return backToModsButton; }
    engine::Button* RateUsButton() const { return rateUsButton; }
};

}  // namespace CoreV2::UI::InstallScreen
