// The ad objects of the AdMob interface: the banner view and the three full-screen ads
// (interstitial, rewarded, app-open). UI thread only; their events are raised on the UI thread.
#pragma once

#include <functional>

#include "engine/ads/ad_request.h"
#include "engine/ads/admob_types.h"
#include "engine/scene/signal.h"

namespace engine {

// A banner view made by AdMobSdk::CreateBannerView. It becomes visible by itself once it has
// loaded; Show() is only needed for a view that was hidden. A destroyed view does nothing more.
class BannerView {
  public:
    virtual ~BannerView() = default;

    Signal<>& Loaded() { return loaded; }
    Signal<const AdError&>& LoadFailed() { return loadFailed; }
    // The user came back from the banner's landing page.
    Signal<>& FullScreenContentClosed() { return fullScreenContentClosed; }

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

  protected:
    Signal<> loaded;
    Signal<const AdError&> loadFailed;
    Signal<> fullScreenContentClosed;
};

// What the three full-screen ads share: their two show events, readiness, response information
// and destruction. An ad is shown at most once; a second show fails.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    // The ad was dismissed.
    Signal<>& FullScreenContentClosed() { return fullScreenContentClosed; }
    // The ad could not be shown (already shown, another ad on screen, a network failure).
    Signal<const AdError&>& FullScreenContentFailed() { return fullScreenContentFailed; }

    // True while the ad is loaded and has been neither shown nor destroyed. A show that fails
    // uses the ad up, except one refused because another full-screen ad is on screen.
    virtual bool CanShowAd() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
    virtual void Destroy() = 0;

  protected:
    Signal<> fullScreenContentClosed;
    Signal<const AdError&> fullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
  public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
  public:
    // `onUserEarnedReward` runs (on the UI thread) when the user has earned the reward, before
    // the ad closes.
    virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

class AppOpenAd : public FullScreenAd {
  public:
    virtual void Show() = 0;
};

}  // namespace engine
