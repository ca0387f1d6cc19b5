// InstallScreenResultController: the install-result page. Back to the main menu after an
// interstitial (with the banner shown), or the store's review request; the back button goes
// back as on the install page. UI thread only.
#pragma once

#include <functional>

#include "app/ui/pages/install/install_screen_base_controller.h"
#include "engine/scene/signal.h"

namespace CoreV2::UI::InstallScreen {

class InstallResultScreenView;

class InstallScreenResultController : public InstallScreenBaseController {
  public:
    InstallResultScreenView* currentView = nullptr;
    // What the rate-us button asks for: the store's review request. Tests replace it.
    std::function<void()> requestReview;

    void OnBackToModsButtonClick();
    void OnRateUsButtonClick();

  protected:
    void OnCreate() override;
    void Subscribe() override;

    // Hides both install pages, shows the main menu and the banner, then waits a frame.
    engine::Routine BackToModsJob();
};

}  // namespace CoreV2::UI::InstallScreen
