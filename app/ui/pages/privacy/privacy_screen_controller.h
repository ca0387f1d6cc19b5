// PrivacyScreenController: the privacy policy page. Each opening sizes the policy text anew and
// shows it from its start; accept leads to the main menu, close goes back. UI thread only.
#pragma once

#include <memory>

#include "app/ui/base/base_screen_controller_with_header.h"
#include "engine/scene/signal.h"

namespace CoreV2::UI::PrivacyScreen {

class PrivacyScreenView;

class PrivacyScreenController : public BaseScreenControllerWithHeader {
  public:
    PrivacyScreenView* currentView = nullptr;

    void Init(std::shared_ptr<PageConfig> cfg) override;
    // Opens the main menu in place of this page.
    void OnAcceptButtonClick();
    // Starts the layout routine as a job.
    void UpdateLayout();

  protected:
    void OnCreate() override;
    void Subscribe() override;
    // Switches the content fitter off until the end of the frame, on again, and scrolls to the
    // top of the text.
    engine::Routine UpdateLayoutInternal();

  private:
};

}  // namespace CoreV2::UI::PrivacyScreen
