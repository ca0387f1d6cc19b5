// UnityAdsManager: the app's adapter to Unity Ads, the second ad network. It initialises the SDK,
// loads the interstitial and rewarded placements, shows the banner and full-screen placements and
// answers whether a video is ready. It is itself the SDK's listener. UI thread only (the SDK
// delivers its listener calls there).
#pragma once

#include <functional>
#include <string>

#include "engine/ads/unity_ads_sdk.h"
#include "engine/loop/routine.h"
#include "engine/loop/routine_job.h"

class UnityAdsManager : public engine::UnityAdsInitializationListener,
                        public engine::UnityAdsLoadListener,
                        public engine::UnityAdsShowListener {
  public:
    using ShowCallback = std::function<void(engine::UnityAdsShowCompletionState)>;

    static constexpr const char* kBannerPlacement = "Banner_Android";
    static constexpr const char* kInterstitialPlacement = "Interstitial_Android";
    static constexpr const char* kRewardedPlacement = "Rewarded_Android";

    // Initialises Unity Ads with `androidAdsID` and loads both full-screen placements 1.0 s
    // later, as a job on `jobs`.
    UnityAdsManager(engine::UnityAdsSdk& sdk, engine::JobRunner& jobs, std::string androidAdsID,
                    bool isTestMode);
    // Stops the pending first load. The SDK must deliver no more events afterwards.
    ~UnityAdsManager() override;
    UnityAdsManager(const UnityAdsManager&) = delete;
    UnityAdsManager& operator=(const UnityAdsManager&) = delete;

    // Loads the banner afresh and shows it once loaded, at the bottom centre.
    void ShowBanner();
    // Hides the banner without destroying it.
    void HideBanner();
    // Shows placement `type` when a video is ready; otherwise calls `callback` with Completed
    // before returning. One callback at a time: a second call replaces (drops) the first.
    void ShowUnityAd(const std::string& type, ShowCallback callback);
    // True when the SDK is initialised and a full-screen placement is loaded. `type` is not
    // consulted: one readiness flag serves both placements.
    bool IsVideoAdReady(const std::string& type) const;
    bool IsAdsReady() const { return isAdsReady; }

    // Listener operations, called by the SDK.
    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::UnityAdsInitializationError error,
                                const std::string& message) override;
    void OnUnityAdsAdLoaded(const std::string& placementId) override;
    void OnUnityAdsFailedToLoad(const std::string& placementId, engine::UnityAdsLoadError error,
                                const std::string& message) override;
    void OnUnityAdsShowFailure(const std::string& placementId, engine::UnityAdsShowError error,
                               const std::string& message) override;
    void OnUnityAdsShowStart(const std::string& placementId) override;
    void OnUnityAdsShowClick(const std::string& placementId) override;
    void OnUnityAdsShowComplete(const std::string& placementId,
                                engine::UnityAdsShowCompletionState state) override;

  private:
    engine::Routine LoadAdJob(double delay);
    void OnLoadBannerSuccess();
    void OnLoadBannerFail(const std::string& message);

    engine::UnityAdsSdk& sdk;
    ShowCallback showAdsCallback;
    bool isAdsReady = false;
    // Kept only so that destruction can stop it.
    engine::RoutineJob firstLoadJob;
};
