// SandboxAdMob: our own AdMob network for the desktop and headless runs. UI thread only, except
// ExecuteInUpdate and NotifyAppState, which any thread may call.
#pragma once

#include <memory>

#include "engine/ads/ad_presenter.h"
#include "engine/ads/admob_sdk.h"
#include "engine/ads/sandbox_options.h"

namespace engine {

class FrameLoop;

// Initialisation and loads complete after their latency in frame-clock time; fills, load
// failures and show failures follow the profile (see SandboxOptions). Full-screen ads and banners
// are drawn through the AdPresenter: an interstitial or app-open ad closes with the close button
// once its countdown has ended; a rewarded ad grants its reward when the countdown ends, and its
// skip button closes it early without the reward. Tapping a banner stands for a visit to its
// landing page, so the view reports "full-screen content closed". Every event is posted to the
// frame loop. An ad shows at most once: a second show, or a show while another full-screen ad is
// on screen, fails with "full-screen content failed".
//
// The sandbox may be destroyed before the ads it made (they keep what they need); the frame
// loop must outlive both.
class SandboxAdMob : public AdMobSdk {
  public:
    SandboxAdMob(FrameLoop& loop, AdPresenter& presenter, SandboxOptions options = {});
    ~SandboxAdMob() override;
    SandboxAdMob(const SandboxAdMob&) = delete;
    SandboxAdMob& operator=(const SandboxAdMob&) = delete;

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void ExecuteInUpdate(std::function<void()> action) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          AdLoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      AdLoadCallback<RewardedAd> onLoaded) override;
    void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                     AdLoadCallback<AppOpenAd> onLoaded) override;
    Signal<AppState>& AppStateChanged() override { return appStateChanged; }

    // Raises the app-state notification during the next frame; the desktop calls it when the
    // window loses (Background) or regains (Foreground) the input focus. Any thread.
    void NotifyAppState(AppState state);

    bool IsInitialized() const;
    const SandboxOptions& Options() const;

    struct Context;

  private:
    std::shared_ptr<Context> context;
    Signal<AppState> appStateChanged;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace engine
