/*
 * Ties a page's listeners to its activation: Enabled subscribes, and Disabled drops what
 * ListenWhileActive kept, so a page shown again does not answer one tap twice. Going back and the
 * banner are handed on to the navigator and the ad manager.
 */
#include "app/ui/base/base_screen_controller.h"

#include "app/ads/ads_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/base/base_screen_view.h"
#include "engine/ui/button.h"

namespace CoreV2::UI {

void BaseScreenController::Init(std::shared_ptr<PageConfig> cfg) {
    (void)cfg;
}

bool BaseScreenController::OnBackKey() {
    return true;
}

// Null is tested first, so a view's empty close button can be passed straight in and counts as not
// pressable.
bool BaseScreenController::CanPress(const engine::Button* button) {
    return button != nullptr && button->IsActive() && button->IsPressable();
}

void BaseScreenController::OnCreate() {
    view = GetComponent<BaseScreenView>();
}

// Nothing here sets it back to false: it marks the first showing of this instance, not of each
// opening.
void BaseScreenController::OnFirstFrame() {
    IsStartPassed = true;
}

void BaseScreenController::Enabled() {
    Subscribe();
}

void BaseScreenController::Disabled() {
    Unsubscribe();
}

void BaseScreenController::ListenWhileActive(engine::Subscription subscription) {
    activeListeners.push_back(std::move(subscription));
}

void BaseScreenController::GoBack() {
    windowsManager->GoBack();
}

engine::Routine BaseScreenController::GoBackJob() {
    co_await engine::EndOfFrame();
    GoBack();
}

void BaseScreenController::CheckBanner() {
    // A page without a view keeps the default of a view: the banner belongs on it.
    if (view == nullptr || view->WithBanner())
        adsManager->ShowBannerAd();
    else
        adsManager->HideBannerAd();
}

}  // namespace CoreV2::UI
