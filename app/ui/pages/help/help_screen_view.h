// HelpScreenView: the instructions page's widgets: the close button (from its base) and the link
// to the privacy policy. UI thread only.
#pragma once

#include "app/ui/base/base_screen_view_with_close.h"

namespace CoreV2::UI::HelpScreen {

class HelpScreenView : public BaseScreenViewWithClose {
  public:
    // Authored.
    engine::Button* policyBtn = nullptr;

    engine::Button* PolicyBtn() const { return policyBtn; }
};

}  // namespace CoreV2::UI::HelpScreen
