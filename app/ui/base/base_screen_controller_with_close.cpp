#include "app/ui/base/base_screen_controller_with_close.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/base/base_screen_view_with_close.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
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
        currentView->CloseButton()->onClick.Add([this] { OnCloseEvent(); });
}

void BaseScreenControllerWithClose::Disabled() {
    if (currentView != nullptr && currentView->CloseButton() != nullptr)
        currentView->CloseButton()->onClick.RemoveAll();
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
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    auto onFinish = GoBackPoster(sequence);
    if (adsManager == nullptr) {
        engine::log::Error(TypeName() + ": no AdsManager; closing without an interstitial");
        onFinish();
        return;
    }
    adsManager->ShowAdmobInterstitial(std::move(onFinish));
}

std::function<void()> BaseScreenControllerWithClose::GoBackPoster(std::uint64_t sequence) {
    // The callback may run on an ad network's thread, so it only posts. It holds the queue, which
    // lives with the scene's loop and outlives every page, and a token that tells the posted work
    // whether this controller still exists.
    engine::PostQueue* posts = &Loop().Posts();
    std::weak_ptr<int> token = alive;
    return [this, posts, token, sequence] {
        posts->Post([this, token, sequence] {
            if (token.expired() || pendingSequence != sequence)
                return;
            pendingSequence = 0;  // the ad manager calling back twice still goes back once
            StartRoutine(GoBackJob());
        });
    };
}

}  // namespace CoreV2::UI
