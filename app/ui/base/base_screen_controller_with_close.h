// BaseScreenControllerWithClose: a page controller whose view has a close button. A tap on it
// runs the close sequence: the click sound, an interstitial when one is due, and going back once
// the ad manager calls back. UI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "app/ui/base/base_screen_controller.h"
#include "engine/scene/signal.h"

namespace CoreV2::UI {

class BaseScreenViewWithClose;

class BaseScreenControllerWithClose : public BaseScreenController {
  public:
    // The page's view as a view with a close button; null when the view is of another kind.
    BaseScreenViewWithClose* currentView = nullptr;

    // True from the start of a close sequence until the page is next activated. Pages that clean
    // up in their own OnCloseEvent() check it, so that a second tap cleans up nothing twice.
    bool IsClosing() const { return closing; }

    // The back key does what a tap on the close button does, the click sound, the interstitial
    // and the one-sequence-per-activation rule included, while that button is shown and pressable.
    // Without one the page takes the press and stays.
    bool OnBackKey() override;

  protected:
    void OnCreate() override;
    // Subscribe(), then the close button's listener (when the view has a close button).
    void Enabled() override;
    // Unsubscribe(), which drops the close button's listener too. A go-back still waiting for
    // the ad is dropped: the page it would close is no longer shown.
    void Disabled() override;
    // What a tap on the close button does; pages override it to clean up first, then call this.
    // One close sequence runs per activation: taps while it runs are ignored, so a double tap
    // never goes back twice.
    virtual void OnCloseEvent();

  private:
    // The ad manager's callback for close sequence `sequence`: from any thread, it posts the
    // go-back, which runs when that sequence is still the one due and the page still exists.
    std::function<void()> GoBackPoster(std::uint64_t sequence);

    bool closing = false;
    // The sequence whose go-back is still due, 0 for none.
    std::uint64_t pendingSequence = 0;
    std::uint64_t lastSequence = 0;
};

}  // namespace CoreV2::UI
