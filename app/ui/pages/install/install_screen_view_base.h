// InstallScreenViewBase: the widget both install pages share, their back button. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"

namespace engine {
class Button;
}

namespace CoreV2::UI::InstallScreen {

class InstallScreenViewBase : public BaseScreenView {
  public:
    // Authored.
    engine::Button* backButton = nullptr;

    engine::Button* BackButton() const { return backButton; }
};

}  // namespace CoreV2::UI::InstallScreen
