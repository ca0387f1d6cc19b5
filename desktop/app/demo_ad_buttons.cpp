/*
 * Connects three buttons to requests on the ad manager and reports each request in one label.
 * OnCreate hooks up the buttons that are present through Wire, and OnDestroy undoes exactly those
 * hooks. A click writes the label directly, while the outcome of a full-screen ad comes back
 * through a StatusPoster callback, which goes by the frame loop's post queue and checks the
 * `alive` token before it touches the component.
 */
#include "desktop/app/demo_ad_buttons.h"

#include <utility>

#include "app/ads/ads_manager.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/post_queue.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace desktop {

void DemoAdButtons::OnCreate() {
    Wire(interstitial, interstitialButton, "interstitialButton",
         &DemoAdButtons::OnInterstitialClick);
    Wire(rewarded, rewardedButton, "rewardedButton", &DemoAdButtons::OnRewardedClick);
    Wire(banner, bannerButton, "bannerButton", &DemoAdButtons::OnBannerClick);
    if (status == nullptr)
        engine::log::Error("DemoAdButtons: no status label on '" + Object().Path() + "'");
    // A missing manager does not stop the wiring: the buttons still react, and each click shows
    // the same text again.
    SetStatus(adsManager != nullptr ? kReady : kNoAdsManager);
}

void DemoAdButtons::OnDestroy() {
    // A wiring whose button was missing in OnCreate still holds null and is skipped. Clearing the
    // pointer makes a second pass do nothing.
    for (Wiring* wiring : {&interstitial, &rewarded, &banner}) {
        if (wiring->button != nullptr)
            wiring->button->onClick.Remove(wiring->listener);
        wiring->button = nullptr;
    }
    // Drops the only lasting strong reference, so the weak tokens in callbacks and queued posts
    // fail to lock from here on.
    alive.reset();
}

void DemoAdButtons::Wire(Wiring& wiring, engine::Button* button, const char* field,
                         void (DemoAdButtons::*handler)()) {
    if (button == nullptr) {
        engine::log::Error(std::string("DemoAdButtons: no ") + field + " on '" + Object().Path() +
                           "'");
        return;
    }
    wiring.button = button;
    // Wired from authored data, so the listener is a persistent one.
    wiring.listener = button->onClick.AddPersistent([this, handler] { (this->*handler)(); });
}

void DemoAdButtons::OnInterstitialClick() {
    if (adsManager == nullptr) {
        SetStatus(kNoAdsManager);
        return;
    }
    SetStatus(kShowingInterstitial);
    adsManager->ShowAdmobInterstitial(StatusPoster(kInterstitialFinished));
}

void DemoAdButtons::OnRewardedClick() {
    if (adsManager == nullptr) {
        SetStatus(kNoAdsManager);
        return;
    }
    SetStatus(kShowingRewarded);
    adsManager->ShowRewardedAdsCombined(StatusPoster(kRewardGranted), StatusPoster(kNoReward));
}

void DemoAdButtons::OnBannerClick() {
    if (adsManager == nullptr) {
        SetStatus(kNoAdsManager);
        return;
    }
    // The flag records the last request, not what is on screen: the first click makes it true and
    // asks for the banner, the second makes it false and hides it. A click without a manager has
    // returned above and leaves it unchanged.
    bannerRequested = !bannerRequested;
    if (bannerRequested) {
        adsManager->ShowBannerAd();
        SetStatus(kBannerOn);
    } else {
        adsManager->HideBannerAd();
        SetStatus(kBannerOff);
    }
}

void DemoAdButtons::SetStatus(const std::string& text) {
    // Logged first and without regard to the label, so the outcome can be followed even when no
    // label is authored.
    engine::log::Info("DemoAdButtons: " + text);
    if (status != nullptr)
        status->SetText(text);
}

std::function<void()> DemoAdButtons::StatusPoster(const char* text) {
    // The post queue belongs to the frame loop, which outlives the scene; `this` is reached only
    // while the token says the component still exists.
    engine::PostQueue& posts = Loop().Posts();
    // Must stay weak: a strong copy would keep the token alive past OnDestroy, and the check below
    // would then pass for a destroyed component.
    std::weak_ptr<int> token = alive;
    // `text` travels through both lambdas as a bare pointer, so it has to outlive the queue, as
    // the header's string constants do.
    return [this, &posts, token, text] {
        posts.Post([this, token, text] {
            if (token.lock())
                SetStatus(text);
        });
    };
}

}  // namespace desktop
