// InstallScreenView: the install page's two choices, automatic and manual. UI thread only.
#pragma once

#include "app/ui/pages/install/install_screen_view_base.h"

namespace CoreV2::UI::InstallScreen {

class InstallScreenView : public InstallScreenViewBase {
  public:
    // Authored.
    engine::Button* installModButton = nullptr;          // opens the add-on in the game
    engine::Button* installModManuallyButton = nullptr;  // saves it for the user to import

    engine::Button* InstallModButton() const { return installModButton; }
    engine::Button* InstallModManuallyButton() const { return installModManuallyButton; }
};

}  // namespace CoreV2::UI::InstallScreen
