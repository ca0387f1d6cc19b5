#include "app/ui/base/base_screen_controller_with_close.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/base/base_screen_view_with_close.h"
#include "engine/ui/button.h"

namespace CoreV2::UI {

void BaseScreenControllerWithClose::OnCreate() {
    BaseScreenController::OnCreate();
    currentView = dynamic_cast<BaseScreenViewWithClose*>(view);
}

void BaseScreenControllerWithClose::Enabled() {
    closing = false;
    Subscribe();
    // A view of another kind, or one whose close button was left empty, gets no close listener.
    if (currentView != nullptr && currentView->CloseButton() != nullptr)
        ListenWhileActive(
            currentView->CloseButton()->onClick.Subscribe([this] { OnCloseEvent(); }));
}

void BaseScreenControllerWithClose::Disabled() {
    pendingSequence = 0;
    Unsubscribe();
}

bool BaseScreenControllerWithClose::OnBackKey() {
    if (currentView != nullptr && CanPress(currentView->CloseButton()))
        OnCloseEvent();
    return true;
}

void BaseScreenControllerWithClose::OnCloseEvent() {
    if (closing)
        return;
    closing = true;
    const std::uint64_t sequence = ++lastSequence;
    pendingSequence = sequence;
    soundsManager->PlayClick();
    adsManager->ShowAdmobInterstitial(GoBackPoster(sequence));
}

std::function<void()> BaseScreenControllerWithClose::GoBackPoster(std::uint64_t sequence) {
    // The callback may run on an ad network's thread, so it only posts, through this
    // controller's poster: the go-back never runs after the controller is destroyed.
    return [this, poster = Poster(), sequence] {
        poster.Post([this, sequence] {
            if (pendingSequence != sequence)
                return;
            pendingSequence = 0;  // the ad manager calling back twice still goes back once
            StartRoutine(GoBackJob());
        });
    };
}

}  // namespace CoreV2::UI
