// WatchAdScreenView: the two buttons of the popup that offers a rewarded ad. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"

namespace engine {
class Button;
}

namespace CoreV2::UI::WatchAdScreen {

class WatchAdScreenView : public BaseScreenView {
  public:
    // Authored.
    engine::Button* yesButton = nullptr;  // accepts the ad
    engine::Button* noButton = nullptr;   // declines

    engine::Button* YesButton() const { return yesButton; }
    engine::Button* NoButton() const { return noButton; }
};

}  // namespace CoreV2::UI::WatchAdScreen
