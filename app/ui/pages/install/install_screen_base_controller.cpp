#include "app/ui/pages/install/install_screen_base_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/pages/install/install_screen_view_base.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/ui/button.h"

namespace CoreV2::UI::InstallScreen {

void InstallScreenBaseController::OnCreate() {
    BaseScreenController::OnCreate();
    currentView = dynamic_cast<InstallScreenViewBase*>(view);
    if (currentView == nullptr)
        engine::log::Error(TypeName() + ": the page has no InstallScreenViewBase");
}

void InstallScreenBaseController::Enabled() {
    leaving = false;
    BaseScreenController::Enabled();
}

void InstallScreenBaseController::Disabled() {
    pendingSequence = 0;
    BaseScreenController::Disabled();
}

void InstallScreenBaseController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView != nullptr && currentView->BackButton() != nullptr)
        backListener = currentView->BackButton()->onClick.Add([this] { OnBackButtonClick(); });
}

void InstallScreenBaseController::Unsubscribe() {
    if (currentView != nullptr && currentView->BackButton() != nullptr)
        currentView->BackButton()->onClick.Remove(backListener);
    backListener = 0;
    BaseScreenController::Unsubscribe();
}

bool InstallScreenBaseController::OnBackKey() {
    if (currentView != nullptr && CanPress(currentView->BackButton()))
        OnBackButtonClick();
    return true;
}

void InstallScreenBaseController::OnBackButtonClick() {
    if (leaving)
        return;
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    LeaveAfterInterstitial([this] { return GoBackJob(); });
}

bool InstallScreenBaseController::LeaveAfterInterstitial(std::function<engine::Routine()> leave) {
    if (leaving)
        return false;
    leaving = true;
    const std::uint64_t sequence = ++lastSequence;
    pendingSequence = sequence;
    // The ad manager may call back on an ad network's thread, so the callback only posts; the
    // posted work runs only while this departure is still the one due.
    engine::PostQueue* posts = &Loop().Posts();
    std::weak_ptr<int> token = alive;
    auto onFinish = [this, posts, token, sequence, leave = std::move(leave)] {
        posts->Post([this, token, sequence, leave] {
            if (token.expired() || pendingSequence != sequence)
                return;
            pendingSequence = 0;
            StartRoutine(leave());
        });
    };
    if (adsManager == nullptr) {
        engine::log::Error(TypeName() + ": no AdsManager; leaving without an interstitial");
        onFinish();
        return true;
    }
    adsManager->ShowAdmobInterstitial(std::move(onFinish));
    return true;
}

}  // namespace CoreV2::UI::InstallScreen
