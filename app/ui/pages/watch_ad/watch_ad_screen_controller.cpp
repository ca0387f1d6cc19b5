#include "app/ui/pages/watch_ad/watch_ad_screen_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/pages/watch_ad/watch_ad_screen_view.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"

namespace CoreV2::UI::WatchAdScreen {

void WatchAdScreenController::OnCreate() {
    BaseScreenController::OnCreate();
    currentView = dynamic_cast<WatchAdScreenView*>(view);
    if (currentView == nullptr)
        engine::log::Error("WatchAdScreenController: the page has no WatchAdScreenView");
}

void WatchAdScreenController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView == nullptr)
        return;
    if (currentView->YesButton() != nullptr)
        yesListener = currentView->YesButton()->onClick.Add([this] { OnYesButtonClick(); });
    if (currentView->NoButton() != nullptr)
        noListener = currentView->NoButton()->onClick.Add([this] { OnNoButtonClick(); });
}

void WatchAdScreenController::Unsubscribe() {
    if (currentView != nullptr) {
        if (currentView->YesButton() != nullptr)
            currentView->YesButton()->onClick.Remove(yesListener);
        if (currentView->NoButton() != nullptr)
            currentView->NoButton()->onClick.Remove(noListener);
    }
    yesListener = noListener = 0;
    BaseScreenController::Unsubscribe();
}

void WatchAdScreenController::Init(std::shared_ptr<PageConfig> cfg) {
    BaseScreenController::Init(cfg);
    onOkCallback = cfg->OptionalCallback("onOk");
    onCancelCallback = cfg->OptionalCallback("onCancel");
}

bool WatchAdScreenController::OnBackKey() {
    if (currentView != nullptr && CanPress(currentView->NoButton()))
        OnNoButtonClick();
    return true;
}

void WatchAdScreenController::OnNoButtonClick() {
    if (onCancelCallback)
        onCancelCallback();
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    GoBack();
}

void WatchAdScreenController::OnYesButtonClick() {
    OnNoButtonClick();
    if (adsManager == nullptr) {
        engine::log::Error("WatchAdScreenController: no AdsManager for the rewarded ad");
        ShowRewardedAdsCallback();
        return;
    }
    adsManager->ShowRewardedAdsCombined([this] { ShowRewardedAdsCallback(); },
                                        [this] { ShowRewardedAdsCallback(); });
}

void WatchAdScreenController::ShowRewardedAdsCallback() {
    if (onOkCallback)
        onOkCallback();
}

}  // namespace CoreV2::UI::WatchAdScreen
