// AdMobSdk: the AdMob platform interface the app's ad manager is written against. UI thread only,
// except ExecuteInUpdate, which any thread may call.
//
// Every event (initialisation complete, load completions, ad events, app-state changes) is
// raised on the UI thread through the frame loop's post queue, never from inside the call that
// caused it. Implementations: the sandbox network (SandboxAdMob) and the tests' scripted fake.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_request.h"
#include "engine/ads/admob_ads.h"
#include "engine/ads/admob_types.h"
#include "engine/scene/signal.h"

namespace engine {

// A load completes with an ad, with an error, or (a broken network response) with neither.
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdMobSdk {
  public:
    virtual ~AdMobSdk() = default;

    // Starts the SDK; `onComplete` runs once it is ready (whatever the adapters report).
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    // Queues `action` to run on the UI thread during the next frame. Any thread.
    virtual void ExecuteInUpdate(std::function<void()> action) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  AdLoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              AdLoadCallback<RewardedAd> onLoaded) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                             AdLoadCallback<AppOpenAd> onLoaded) = 0;

    // The app moving to the background or coming back to the foreground.
    virtual Signal<AppState>& AppStateChanged() = 0;
};

}  // namespace engine
