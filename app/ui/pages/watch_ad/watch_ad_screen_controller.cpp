/*
 * Asks whether to watch an ad and reports back through two callbacks taken from the request. Init
 * stores them, Subscribe ties the buttons to their handlers, and the yes handler builds on the no
 * handler: it closes the popup first and then starts the ad flow.
 */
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
        ListenWhileActive(
            currentView->YesButton()->onClick.Subscribe([this] { OnYesButtonClick(); }));
    if (currentView->NoButton() != nullptr)
        ListenWhileActive(
            currentView->NoButton()->onClick.Subscribe([this] { OnNoButtonClick(); }));
}

void WatchAdScreenController::Init(std::shared_ptr<PageConfig> cfg) {
    BaseScreenController::Init(cfg);
    onOkCallback = cfg->OptionalCallback("onOk");
    onCancelCallback = cfg->OptionalCallback("onCancel");
}

bool WatchAdScreenController::OnBackKey() {
    if (currentView != nullptr && CanPress(currentView->NoButton()))
        OnNoButtonClick();
    // The press counts as taken even when the no button cannot be pressed.
    return true;
}

void WatchAdScreenController::OnNoButtonClick() {
    if (onCancelCallback)
        onCancelCallback();
    soundsManager->PlayClick();
    GoBack();
}

void WatchAdScreenController::OnYesButtonClick() {
    // Yes runs the cancel callback too, so a requester must not read that callback as a refusal.
    OnNoButtonClick();
    // Both outcomes share one handler, so an ad that fails to play still lets the requested action
    // go on.
    adsManager->ShowRewardedAdsCombined([this] { ShowRewardedAdsCallback(); },
                                        [this] { ShowRewardedAdsCallback(); });
}

void WatchAdScreenController::ShowRewardedAdsCallback() {
    if (onOkCallback)
        onOkCallback();
}

}  // namespace CoreV2::UI::WatchAdScreen
