// AdsManager: the app's one advertising service. It starts both ad networks with the user's
// stored consent choices, builds the AdMob requests, owns the AdMob banner, interstitial and
// rewarded ads, the app-open ad and the Unity Ads adapter, paces interstitials and runs the
// start-up wait for a first interstitial. UI thread only (the ad SDKs deliver their events there).
//
// Index: start-up and consent; banner; app-open forwarding; interstitials, pacing and the
// start-up wait; rewarded ads.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/ads/admob_keys_so.h"
#include "app/ads/appopen_ad.h"
#include "app/ads/shown_banner.h"
#include "app/ads/unity_ads_manager.h"
#include "engine/ads/admob_sdk.h"
#include "engine/ads/unity_ads_sdk.h"
#include "engine/loop/routine.h"
#include "engine/loop/routine_job.h"
#include "engine/loop/wall_clock.h"
#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace engine {
class ComponentRegistry;
class PreferenceStore;
}  // namespace engine

namespace CoreV2::Core {
class AppCore;
}

void RegisterAdsComponents(engine::ComponentRegistry& registry);

namespace CoreV2::Ads {

// Authored fields: popupDelay, admobAppKeys (an asset path), unityAdsId. Injected: appCore, the
// two ad SDKs, the preference store and the wall clock. A missing service is logged at error
// level on the first frame and the ads stay off; every operation still calls its callers back.
class AdsManager : public engine::Component {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* IsAdmobNpaKey = "IsAdmobNpa";
    static constexpr const char* IsUnityAdsConsentKey = "IsUnityAdsConsent";
    // AdMob's published test ids; the loads take their ids from admobAppKeys, never from these.
    static constexpr const char* ADMOB_APP_ID_TEST = "ca-app-pub-3940256099942544~3347511713";
    static constexpr const char* ADMOB_BANNER_ID_TEST = "ca-app-pub-3940256099942544/2934735716";
    static constexpr const char* ADMOB_INTERSTITITAL_ID_TEST =
        "ca-app-pub-3940256099942544/4411468910";
    static constexpr const char* ADMOB_REWARDED_ID_TEST = "ca-app-pub-3940256099942544/1712485313";
    // At most one interstitial per this many seconds of local date-time.
    static constexpr double kPacingSeconds = 15.0;
    // The start-up wait polls at this step; single precision, as waitTime is.
    static constexpr float kPollStep = 0.1f;

    AdsManager();
    ~AdsManager() override;

    // --- Start-up and consent ---
    // True unless both consent preferences are stored (their values do not matter).
    bool NeedShowConsent() const;
    // Stores "0" (personalised) or "1" under "IsAdmobNpa" and flushes; later requests carry it.
    void SetIsPersonalizeAdmobAds(bool value);
    // Stores "true" or "false" under "IsUnityAdsConsent", flushes, and sends the metadata.
    void SetIsPersonalizeUnityAds(bool value);
    // The choices in force, read the way the first frame restores them: AdMob personalises only
    // for a stored "0", Unity Ads has consent only for a stored "true".
    bool IsPersonalizeAdmobAds() const { return isAdmobNpa == "0"; }
    bool IsPersonalizeUnityAds() const;
    float PopupDelay() const { return popupDelay; }
    float GetPopupDelay() const { return popupDelay; }
    bool IsAdmobReady() const { return isAdmobReady; }
    void SetIsAdmobReady(bool value) { isAdmobReady = value; }
    const std::shared_ptr<AdmobKeysSO>& AdmobConfigModel() const { return admobAppKeys; }

    // --- Banner ---
    void ShowBannerAd();
    void HideBannerAd();
    ShownBanner CurrentBanner() const { return currentBanner; }
    void SetCurrentBanner(ShownBanner value) { currentBanner = value; }

    // --- App-open ad ---
    // Shows the app-open ad when one exists; raised by it after every load.
    void ShowAppOpenAd();
    engine::Signal<>& OnOpenAdLoadedOnStart() { return onOpenAdLoadedOnStart; }

    // --- Interstitials, pacing and the start-up wait ---
    // Shows an interstitial (AdMob first, then Unity Ads) when 15 s have passed since the last
    // full-screen ad; `onFinish` runs once the ad has closed, or at once when none is shown. An
    // empty `onFinish` leaves a pending callback in place.
    void ShowAdmobInterstitial(Callback onFinish);
    // The start-up wait: up to popupDelay for AdMob, then up to popupDelay for Unity Ads; runs
    // `onFinish` when it ends, or at once once it has ended in this run.
    void LoadAdmobInterstitial(bool withShow, Callback onFinish);
    void CreateAndLoadInterstitial();
    // True when at least 15.0 s have passed since the last full-screen ad; logs "CTD: <seconds>".
    bool CheckTimeDelay();
    void InvokeAdsShown(bool success);
    bool IsInterstitialLoaded() const;

    // --- Rewarded ads ---
    // AdMob's rewarded ad when one is showable, else Unity Ads' rewarded video, else the failure
    // callback at once. The result callback runs after an earned AdMob ad closes or a completed
    // Unity Ads video; the failure callback after a skipped or undetermined video. An AdMob ad
    // closed early or failing to show calls back neither.
    void ShowRewardedAdsCombined(Callback onResultCallback, Callback onFailCallback);
    void CreateAndLoadRewardedAd();
    void ShowRewarded(Callback callbackEarned, Callback onFailCallback);
    void InvokeRewardedFailed();

    // The companions, for the composition root's diagnostics and tests; may be null.
    UnityAdsManager* UnityAds() const { return unityAdsManager.get(); }
    AppopenAd* AppOpen() const { return appOpenAd.get(); }

  protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    friend void ::RegisterAdsComponents(engine::ComponentRegistry& registry);

    void HandleInitCompleteAction(const engine::InitializationStatus& status);
    void UpdateMetaDataPersonalizeAds(bool isPersonalizeAds);
    engine::AdRequest CreateAdRequest() const;

    void RequestAdmobBanner();
    void CheckBannerAndUnsubscribe();
    void HandleOnBannerLoaded();
    void HandleOnBannerFailed(const engine::AdError& error);
    void HandleOnBannerClosed();

    void CreateAndLoadAdInterstitial();
    void HandleOnInterstitialAdClosed();
    void HandleOnInterstitialAdFailed(const engine::AdError& error);
    void DropInterstitial();
    engine::Routine LoadInterstitialsAdmob(bool withShow, Callback onFinish);
    engine::Routine LoadInterstititalsUnity(bool withShow);
    bool IsFirstAdRun() const;
    void EndFirstAdRun();

    void HandleUserEarnedReward(const engine::Reward& reward);
    void HandleOnRewardedAdClosed();
    void HandleRewardedFailedToLoad(const engine::AdError& error);
    void DropRewarded();

    // Posts to the frame loop through the AdMob SDK; dropped if the manager is gone by then.
    void Post(std::function<void()> action);
    engine::WallClock::TimePoint Now() const;
    // The AdMob ids, or null (logged at error level, naming `use`) when the asset is missing.
    const AdmobKeysSO* Keys(const char* use) const;
    bool IsUnityVideoReady(const char* placement) const;

    // Fields in declared order.
    float popupDelay = 3.0f;
    std::shared_ptr<AdmobKeysSO> admobAppKeys;
    std::string unityAdsId;
    engine::Signal<> onOpenAdLoadedOnStart;
    bool isAdmobReady = false;
    ShownBanner currentBanner = ShownBanner::None;
    CoreV2::Core::AppCore* appCore = nullptr;
    std::unique_ptr<UnityAdsManager> unityAdsManager;
    std::unique_ptr<AppopenAd> appOpenAd;
    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    bool rewardedAdFailedToLoad = false;
    float waitTime = 0.0f;
    engine::RoutineJob loadingJob;
    bool rewardEarned = false;
    bool isAdmobBannerShown = false;
    Callback OnRewardEarned;
    Callback OnAdsShown;
    Callback OnRewardedFailed;
    std::string isAdmobNpa = "1";
    engine::WallClock::TimePoint adsLastShownTime{};

    // Injected platform services.
    engine::AdMobSdk* admobSdk = nullptr;
    engine::UnityAdsSdk* unityAdsSdk = nullptr;
    engine::PreferenceStore* preferenceStore = nullptr;
    engine::WallClock* wallClock = nullptr;

    // Listener ids on the held ads, to unsubscribe before they are dropped.
    engine::ListenerId bannerLoadedId = 0;
    engine::ListenerId bannerFailedId = 0;
    engine::ListenerId bannerClosedId = 0;
    engine::ListenerId interstitialClosedId = 0;
    engine::ListenerId interstitialFailedId = 0;
    engine::ListenerId rewardedClosedId = 0;
    engine::ListenerId rewardedFailedId = 0;
    // Completions and posted steps still in flight when the manager is destroyed do nothing.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace CoreV2::Ads
