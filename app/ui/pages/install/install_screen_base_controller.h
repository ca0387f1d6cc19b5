// InstallScreenBaseController: what both install pages share: the back button, which goes back
// after an interstitial as a close button does. UI thread only, except the ad manager's callback,
// which only posts.
#pragma once

#include <cstdint>
#include <functional>

#include "app/ui/base/base_screen_controller.h"
#include "engine/scene/signal.h"

namespace CoreV2::UI::InstallScreen {

class InstallScreenViewBase;

class InstallScreenBaseController : public BaseScreenController {
  public:
    InstallScreenViewBase* currentView = nullptr;

    // True from a press that leaves the page (back, or back to the main menu) until the page is
    // next activated.
    bool IsLeaving() const { return leaving; }

    // The back key does what the back button does while that is shown and pressable, the
    // one-departure-per-showing rule included; without one the page takes the press and stays.
    bool OnBackKey() override;

  protected:
    void OnCreate() override;
    // Clears the leaving state: each showing of the page may be left once.
    void Enabled() override;
    // A departure still waiting for the ad is dropped: the page it would leave is not shown.
    void Disabled() override;
    void Subscribe() override;

    // The click sound, an interstitial when one is due, then back to the page below.
    virtual void OnBackButtonClick();

    // Shows an interstitial when one is due, then runs the routine `leave` makes on the UI
    // thread. One departure runs per showing of the page: presses while one is pending are
    // ignored (false), so a double tap never pops the back stack twice.
    bool LeaveAfterInterstitial(std::function<engine::Routine()> leave);

  private:
    bool leaving = false;
    std::uint64_t pendingSequence = 0;
    std::uint64_t lastSequence = 0;
};

}  // namespace CoreV2::UI::InstallScreen
