// PrivacyScreenController: the privacy policy page. Each opening sizes the policy text anew and
// shows it from its start; accept leads to the main menu, close goes back, and ad choices opens
// the consent page's ad settings to change the choices given at the first start. UI thread only.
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
    // Opens the consent page on its settings sub-page in place of this one, which stays on the
    // back stack and comes back once the choices are saved.
    void OnAdChoicesButtonClick();
    // Starts the layout routine as a job.
    void UpdateLayout();

  protected:
    void OnCreate() override;
    void Subscribe() override;
    void Unsubscribe() override;
    // Switches the content fitter off until the end of the frame, on again, and scrolls to the
    // top of the text.
    engine::Routine UpdateLayoutInternal();

  private:
    engine::ListenerId acceptListener = 0;
    engine::ListenerId adChoicesListener = 0;
};

}  // namespace CoreV2::UI::PrivacyScreen
