// BaseScreenViewWithClose: a page view with a close button, which may be left empty.
// UI thread only.
#pragma once

#include "app/ui/base/base_screen_view.h"

namespace engine {
class Button;
}

namespace CoreV2::UI {

class BaseScreenViewWithClose : public BaseScreenView {
  public:
    // Authored; may be empty, and the page then closes only through its own buttons.
    engine::Button* closeButton = nullptr;

    engine::Button* CloseButton() const { return closeButton; }
};

}  // namespace CoreV2::UI
