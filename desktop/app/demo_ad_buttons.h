// DemoAdButtons: three buttons that ask the app's ad manager for an interstitial, a rewarded ad
// and the banner, and a label that says how each request ended, so the ads demo assets
// (tests/fixtures/ads-demo) show the sandbox ad networks without the app's pages. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace CoreV2::Ads {
class AdsManager;
}

namespace desktop {

class DemoAdButtons : public engine::Component {
  public:
    // What the status label shows after each request and its outcome.
    static constexpr const char* kReady = "Ads demo ready";
    static constexpr const char* kShowingInterstitial = "Showing interstitial";
    static constexpr const char* kInterstitialFinished = "Interstitial finished";
    static constexpr const char* kShowingRewarded = "Showing rewarded ad";
    static constexpr const char* kRewardGranted = "Reward granted";
    static constexpr const char* kNoReward = "No reward";
    static constexpr const char* kBannerOn = "Banner requested";
    static constexpr const char* kBannerOff = "Banner hidden";
    static constexpr const char* kNoAdsManager = "No ad manager";

    // Authored: the three buttons and the status label.
    engine::Button* interstitialButton = nullptr;
    engine::Button* rewardedButton = nullptr;
    engine::Button* bannerButton = nullptr;
    engine::Text* status = nullptr;
    // Injected.
    CoreV2::Ads::AdsManager* adsManager = nullptr;

    bool BannerRequested() const { return bannerRequested; }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    struct Wiring {
        engine::Button* button = nullptr;
        engine::ListenerId listener = 0;
    };

    void Wire(Wiring& wiring, engine::Button* button, const char* field,
              void (DemoAdButtons::*handler)());
    void OnInterstitialClick();
    void OnRewardedClick();
    void OnBannerClick();
    void SetStatus(const std::string& text);
    // A callback for the ad manager that posts the status change to the frame loop: the manager
    // may call back from inside the request or later, and either way the label changes in a
    // following post drain, as a page's reaction to an ad callback does. A callback that comes
    // after the component is gone changes nothing.
    std::function<void()> StatusPoster(const char* text);

    Wiring interstitial;
    Wiring rewarded;
    Wiring banner;
    bool bannerRequested = false;
    // Posted status changes still queued when the component goes do nothing.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace desktop
