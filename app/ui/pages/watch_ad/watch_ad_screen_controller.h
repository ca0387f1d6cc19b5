// WatchAdScreenController: the popup that asks whether to watch a rewarded ad before an action.
// Both buttons run the request's "onCancel" and close the popup; yes then plays the combined
// rewarded flow and runs "onOk" when the flow reports back, with success or failure alike.
// UI thread only; the flow may call back on an ad network's thread, and "onOk" callers post.
#pragma once

#include <functional>
#include <memory>

#include "app/ui/base/base_screen_controller.h"
#include "engine/scene/signal.h"

namespace CoreV2::UI::WatchAdScreen {

class WatchAdScreenView;

class WatchAdScreenController : public BaseScreenController {
  public:
    WatchAdScreenView* currentView = nullptr;

    // Reads "onOk" and "onCancel"; an absent entry leaves its callback empty.
    void Init(std::shared_ptr<PageConfig> cfg) override;

    void OnYesButtonClick();
    void OnNoButtonClick();
    // The back key answers no, as the no button does while it is shown and pressable.
    bool OnBackKey() override;

  protected:
    void OnCreate() override;
    void Subscribe() override;

  private:
    void ShowRewardedAdsCallback();

    std::function<void()> onOkCallback;
    std::function<void()> onCancelCallback;
};

}  // namespace CoreV2::UI::WatchAdScreen
