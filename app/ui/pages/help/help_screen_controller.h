// HelpScreenController: the instructions page; static content, a link to the privacy policy and
// the close sequence of its base. UI thread only.
#pragma once

#include "app/ui/base/base_screen_controller_with_close.h"
#include "engine/scene/signal.h"

namespace CoreV2::UI::HelpScreen {

class HelpScreenView;

class HelpScreenController : public BaseScreenControllerWithClose {
  public:
    HelpScreenView* currentView = nullptr;

    // Opens the privacy page in place of this one, which stays on the back stack.
    void OnPolicyButtonClick();

  protected:
    void OnCreate() override;
    void Subscribe() override;
};

}  // namespace CoreV2::UI::HelpScreen
