/*
 * Drives Unity Ads with one readiness flag and one stored callback. Construction initialises the
 * SDK and queues a delayed first load of both full-screen placements; a successful load of either
 * raises the flag, and a failed one is requested again. A show keeps the caller's callback until
 * the SDK reports failure or completion, which runs it and then lowers the flag. The banner has
 * its own path, load and then show, and touches neither flag nor callback.
 */
#include "app/ads/unity_ads_manager.h"

#include <utility>

#include "engine/log/log.h"

UnityAdsManager::UnityAdsManager(engine::UnityAdsSdk& unitySdk, engine::JobRunner& jobs,
                                 std::string androidAdsID, bool isTestMode)
    : sdk(unitySdk) {
    sdk.Initialize(androidAdsID, isTestMode, this);
    firstLoadJob = jobs.Make(LoadAdJob(1.0)).Start();
}

UnityAdsManager::~UnityAdsManager() {
    // The waiting routine resumes into this object's members, so it must be stopped before they
    // go.
    firstLoadJob.Kill();
}

engine::Routine UnityAdsManager::LoadAdJob(double delay) {
    co_await engine::WaitSeconds(delay);
    // Not made to wait for the initialisation: the delay is the only spacing.
    sdk.Load(kInterstitialPlacement, this);
    sdk.Load(kRewardedPlacement, this);
}

void UnityAdsManager::ShowBanner() {
    sdk.SetBannerPosition(engine::UnityBannerPosition::BottomCenter);
    // Loading only requests the banner; it appears when the success callback runs, and a failed
    // load is logged and not repeated.
    sdk.LoadBanner(kBannerPlacement,
                   {[this] { OnLoadBannerSuccess(); },
                    [this](const std::string& message) { OnLoadBannerFail(message); }});
}

void UnityAdsManager::OnLoadBannerSuccess() {
    sdk.ShowBanner(kBannerPlacement, {[] {}, [] {}});
}

void UnityAdsManager::OnLoadBannerFail(const std::string& message) {
    engine::log::Warning("->>>> OnLoadBannerFail reason : " + message);
}

void UnityAdsManager::HideBanner() {
    sdk.HideBanner(false);
}

void UnityAdsManager::ShowUnityAd(const std::string& type, ShowCallback callback) {
    // Stored before the SDK is asked to show, because the listener calls find the callback only
    // through this member.
    showAdsCallback = std::move(callback);
    if (isAdsReady) {
        sdk.Show(type, this);
        return;
    }
    // Nothing to show: the caller goes on as after a watched video. Here and in the listener
    // calls below the callback is cleared before it runs, so that a callback that asks for the
    // next video keeps the callback it hands in.
    auto pending = std::exchange(showAdsCallback, {});
    if (pending)
        pending(engine::UnityAdsShowCompletionState::Completed);
}

bool UnityAdsManager::IsVideoAdReady(const std::string& type) const {
    (void)type;
    return sdk.IsInitialized() && isAdsReady;
}

void UnityAdsManager::OnInitializationComplete() {}

void UnityAdsManager::OnInitializationFailed(engine::UnityAdsInitializationError error,
                                             const std::string& message) {
    (void)error;
    (void)message;
}

void UnityAdsManager::OnUnityAdsAdLoaded(const std::string& placementId) {
    (void)placementId;
    // Either placement raises the flag, so a loaded interstitial also makes a rewarded request
    // count as ready.
    isAdsReady = true;
}

void UnityAdsManager::OnUnityAdsFailedToLoad(const std::string& placementId,
                                             engine::UnityAdsLoadError error,
                                             const std::string& message) {
    (void)error;
    (void)message;
    // Retried at once; the SDK's latency spaces the attempts.
    if (placementId == kInterstitialPlacement)
        sdk.Load(kInterstitialPlacement, this);
    else if (placementId == kRewardedPlacement)
        sdk.Load(kRewardedPlacement, this);
}

void UnityAdsManager::OnUnityAdsShowFailure(const std::string& placementId,
                                            engine::UnityAdsShowError error,
                                            const std::string& message) {
    (void)placementId;
    (void)error;
    (void)message;
    // A failed show is reported as Completed, as when nothing is loaded, so the caller carries on
    // either way.
    auto pending = std::exchange(showAdsCallback, {});
    if (pending)
        pending(engine::UnityAdsShowCompletionState::Completed);
    isAdsReady = false;
}

void UnityAdsManager::OnUnityAdsShowStart(const std::string& placementId) {
    (void)placementId;
}

void UnityAdsManager::OnUnityAdsShowClick(const std::string& placementId) {
    (void)placementId;
}

void UnityAdsManager::OnUnityAdsShowComplete(const std::string& placementId,
                                             engine::UnityAdsShowCompletionState state) {
    // Asks for the next ad of the placement just shown. The caller then gets the SDK's own state,
    // so a skipped video is not turned into Completed here.
    sdk.Load(placementId, this);
    auto pending = std::exchange(showAdsCallback, {});
    if (pending)
        pending(state);
    isAdsReady = false;
}
