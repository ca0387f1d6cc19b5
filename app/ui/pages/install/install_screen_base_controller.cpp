/*
 * Runs the departure from an install page: a press marks the page as leaving, an interstitial is
 * requested, and its callback posts the actual leaving routine to the UI thread. The leaving flag
 * blocks further presses, while the sequence number decides whether a posted departure is still
 * wanted.
 */
#include "app/ui/pages/install/install_screen_base_controller.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/pages/install/install_screen_view_base.h"
#include "engine/log/log.h"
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
    // Zero means no departure is due; real numbers start at 1 because the counter is raised before
    // use.
    pendingSequence = 0;
    BaseScreenController::Disabled();
}

void InstallScreenBaseController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView != nullptr && currentView->BackButton() != nullptr)
        ListenWhileActive(
            currentView->BackButton()->onClick.Subscribe([this] { OnBackButtonClick(); }));
}

bool InstallScreenBaseController::OnBackKey() {
    if (currentView != nullptr && CanPress(currentView->BackButton()))
        OnBackButtonClick();
    return true;
}

void InstallScreenBaseController::OnBackButtonClick() {
    // Tested here as well as in LeaveAfterInterstitial so that an ignored press makes no click
    // sound.
    if (leaving)
        return;
    soundsManager->PlayClick();
    LeaveAfterInterstitial([this] { return GoBackJob(); });
}

bool InstallScreenBaseController::LeaveAfterInterstitial(std::function<engine::Routine()> leave) {
    if (leaving)
        return false;
    leaving = true;
    // If departure 1 is dropped by hiding the page and departure 2 starts later, a late callback
    // of 1 finds 2 pending and does nothing.
    const std::uint64_t sequence = ++lastSequence;
    pendingSequence = sequence;
    // The ad manager may call back on an ad network's thread, so the callback only posts; the
    // posted work runs only while the page exists and this departure is still the one due.
    auto onFinish = [this, poster = Poster(), sequence, leave = std::move(leave)] {
        poster.Post([this, sequence, leave] {
            if (pendingSequence != sequence)
                return;
            // Cleared before the routine starts, so a repeated callback for the same departure
            // cannot run it twice.
            pendingSequence = 0;
            StartRoutine(leave());
        });
    };
    adsManager->ShowAdmobInterstitial(std::move(onFinish));
    return true;
}

}  // namespace CoreV2::UI::InstallScreen
