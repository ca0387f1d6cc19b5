/*
 * Builds both sandbox networks on one forwarding presenter, so they can be made and bound before
 * there is a scene to draw in. AttachTo creates the presenter that really draws and points the
 * forwarder at it, and Detach takes it away again. Outside that span a full-screen ad ends at once
 * and banner calls do nothing.
 */
#include "desktop/app/desktop_ads.h"

#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/ui/draw/input_event.h"

namespace desktop {

namespace {

// Both networks get the same profile; every other option keeps its default.
engine::SandboxOptions OptionsFor(engine::AdsProfile profile) {
    engine::SandboxOptions options;
    options.profile = profile;
    return options;
}

}  // namespace

DesktopAds::DesktopAds(engine::FrameLoop& frameLoop, engine::AdsProfile profile)
    : loop(frameLoop),
      admob(frameLoop, presenter, OptionsFor(profile)),
      unityAds(frameLoop, presenter, OptionsFor(profile)) {
    engine::log::Info("modshelf: sandbox ad networks with the profile '" +
                      std::string(engine::AdsProfileName(profile)) + "'");
}

// Runs before the members are destroyed, so a presenter call from a network on its way out finds
// no target.
DesktopAds::~DesktopAds() {
    Detach();
}

void DesktopAds::BindInto(engine::DependencyContainer& container) {
    // The container is given pointers to members, so this object must outlive every use of the
    // bindings.
    container.Bind<engine::AdMobSdk>(&admob);
    container.Bind<engine::UnityAdsSdk>(&unityAds);
}

void DesktopAds::AttachTo(engine::SceneObject& layer, const engine::CanvasScaler& scaler,
                          engine::BackKeyRouter* backKeys) {
    ui = std::make_unique<engine::UiAdPresenter>(layer, loop, &scaler, backKeys);
    presenter.SetTarget(ui.get());
}

void DesktopAds::Detach() {
    // The target is cleared before its object is destroyed, so the forwarder never points at a
    // dead presenter. A repeated call finds both empty and changes nothing.
    presenter.SetTarget(nullptr);
    ui.reset();
}

void DesktopAds::OnWindowEvent(const engine::InputEvent& event) {
    if (event.type == engine::InputEventType::FocusLost) {
        admob.NotifyAppState(engine::AppState::Background);
    } else if (event.type == engine::InputEventType::FocusGained) {
        admob.NotifyAppState(engine::AppState::Foreground);
    }
}

void DesktopAds::LatePresenter::ShowFullScreen(const engine::FullScreenAdContent& content,
                                               engine::FullScreenAdCallbacks callbacks) {
    if (target == nullptr) {
        // Nothing can be seen, so the ad is over at once, as if skipped: a close would count a
        // Unity Ads video as completed and grant its reward.
        engine::log::Warning("modshelf: an ad was shown before the scene could draw it");
        // Without a skip callback the close one stands in, and with neither the call just returns.
        // The callback runs before ShowFullScreen returns, so a network must expect its ad to end
        // inside the request.
        auto end = callbacks.onSkip ? callbacks.onSkip : callbacks.onClose;
        if (end)
            end();
        return;
    }
    target->ShowFullScreen(content, std::move(callbacks));
}

void DesktopAds::LatePresenter::HideFullScreen() {
    if (target != nullptr)
        target->HideFullScreen();
}

bool DesktopAds::LatePresenter::IsFullScreenShown() const {
    return target != nullptr && target->IsFullScreenShown();
}

void DesktopAds::LatePresenter::ShowBanner(const engine::BannerAdContent& content,
                                           std::function<void()> onClick) {
    // A banner requested without a target is dropped, not kept: a later SetTarget does not replay
    // it, so it has to be requested again.
    if (target != nullptr)
        target->ShowBanner(content, std::move(onClick));
}

void DesktopAds::LatePresenter::HideBanner(engine::AdNetwork network) {
    if (target != nullptr)
        target->HideBanner(network);
}

}  // namespace desktop
