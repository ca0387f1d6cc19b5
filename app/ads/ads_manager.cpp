/*
 * Runs AdMob and Unity Ads behind one component: start-up sends the stored consent, initialises
 * AdMob and loads the first full-screen ads. SDK events then drive the state: a closed
 * interstitial or rewarded ad runs the waiting callback and loads its successor. Callers'
 * callbacks wait in the single slots OnAdsShown, OnRewardEarned and OnRewardedFailed, while
 * adsLastShownTime paces interstitials from both networks. Deferred work goes through Post, and
 * completions hold a weak reference to alive, so they do nothing once the manager is destroyed.
 * The start-up wait is a pair of routines that poll AdMob first, then Unity Ads.
 */
#include "app/ads/ads_manager.h"

#include <charconv>
#include <chrono>
#include <utility>

#include "app/core/app_core.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/storage/preference_store.h"

namespace CoreV2::Ads {

namespace log = engine::log;

namespace {

// The shortest decimal text that reads back as the same double ("15", "14.9", "-3600",
// "100000"), never in exponent form: the plain overload would write 100000 as "1e+05". The buffer
// holds the longest fixed form of any finite double.
std::string DecimalText(double value) {
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the text is bounded by result.ptr.
    return std::string(buffer, result.ptr);
}

// Wraps a completion so that it runs only while the owner of `alive` exists. The wrapper holds a
// weak reference, since a strong one would keep the token alive and defeat the test.
template <class T>
std::function<void(T)> Guarded(const std::shared_ptr<int>& alive, std::function<void(T)> f) {
    std::weak_ptr<int> token = alive;
    return [token, f = std::move(f)](T value) {
        if (token.lock())
            f(value);
    };
}

}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

// ---------------------------------------------------------------------------------------------
// Start-up and consent

void AdsManager::OnFirstFrame() {
    // Names are collected before logging, so one line lists all that is absent; with two services
    // gone it ends "services missing: AdMobSdk WallClock".
    std::string missing;
    if (admobSdk == nullptr)
        missing += " AdMobSdk";
    if (unityAdsSdk == nullptr)
        missing += " UnityAdsSdk";
    if (preferenceStore == nullptr)
        missing += " PreferenceStore";
    if (wallClock == nullptr)
        missing += " WallClock";
    // Returning here leaves unityAdsManager and appOpenAd null, which is why the other methods
    // test them before use.
    if (!missing.empty()) {
        log::Error("AdsManager: no ads this run, services missing:" + missing);
        return;
    }

    unityAdsManager =
        std::make_unique<UnityAdsManager>(*unityAdsSdk, Loop().Jobs(), unityAdsId, false);

    // Only a stored "0" turns personalisation on; an absent key or another text gives "1".
    isAdmobNpa =
        preferenceStore->HasKey(IsAdmobNpaKey) && preferenceStore->GetString(IsAdmobNpaKey) == "0"
            ? "0"
            : "1";

    // Sent before AdMob is initialised and on every regular start; with nothing stored the value
    // is "false".
    UpdateMetaDataPersonalizeAds(IsPersonalizeUnityAds());

    // The first interstitial comes no earlier than 15 s after start-up.
    adsLastShownTime = Now();

    std::weak_ptr<int> token = alive;
    admobSdk->Initialize([this, token](const engine::InitializationStatus& status) {
        if (token.lock())
            HandleInitCompleteAction(status);
    });
}

void AdsManager::OnDestroy() {
    // The routine is stopped first, so it cannot resume against a manager being torn down.
    loadingJob.Kill();
    // The listeners capture a bare `this` and the ads are shared pointers that a posted step may
    // still hold, so each listener has to be removed here.
    if (bannerView) {
        bannerView->Loaded().Remove(bannerLoadedId);
        bannerView->LoadFailed().Remove(bannerFailedId);
        bannerView->FullScreenContentClosed().Remove(bannerClosedId);
    }
    if (interstitialAd) {
        interstitialAd->FullScreenContentClosed().Remove(interstitialClosedId);
        interstitialAd->FullScreenContentFailed().Remove(interstitialFailedId);
    }
    if (rewardedAd) {
        rewardedAd->FullScreenContentClosed().Remove(rewardedClosedId);
        rewardedAd->FullScreenContentFailed().Remove(rewardedFailedId);
    }
    appOpenAd.reset();
    unityAdsManager.reset();
}

void AdsManager::HandleInitCompleteAction(const engine::InitializationStatus& status) {
    (void)status;  // the steps run whatever the adapters report
    // Posted so that the set-up runs from the frame loop and not inside the SDK's completion.
    Post([this] {
        const AdmobKeysSO* keys = admobAppKeys.get();
        if (keys != nullptr && !keys->AppOpenAdId().empty()) {
            // The app-open ad receives a pointer to this manager's signal, so it must not outlive
            // the manager; OnDestroy resets it.
            appOpenAd = std::make_unique<AppopenAd>(*admobSdk, Loop().Jobs(), keys->AppOpenAdId(),
                                                    &onOpenAdLoadedOnStart);
        }
        CreateAndLoadInterstitial();
        CreateAndLoadRewardedAd();
        // Means that initialisation is over and loading was requested, not that an ad is ready to
        // show.
        isAdmobReady = true;
    });
}

bool AdsManager::NeedShowConsent() const {
    // Without a store no choice can have been saved, so the user has to be asked. With a store,
    // one saved key out of two still gives true.
    if (preferenceStore == nullptr)
        return true;
    return !(preferenceStore->HasKey(IsAdmobNpaKey) &&
             preferenceStore->HasKey(IsUnityAdsConsentKey));
}

void AdsManager::SetIsPersonalizeAdmobAds(bool value) {
    // Set before the store is checked, so the choice applies to this run's later requests even
    // when it cannot be saved.
    isAdmobNpa = value ? "0" : "1";
    if (preferenceStore == nullptr) {
        log::Error("AdsManager: no preference store; the AdMob choice is not saved");
        return;
    }
    preferenceStore->SetString(IsAdmobNpaKey, isAdmobNpa);
    preferenceStore->Flush();
}

void AdsManager::SetIsPersonalizeUnityAds(bool value) {
    if (preferenceStore == nullptr) {
        log::Error("AdsManager: no preference store; the Unity Ads choice is not saved");
    } else {
        preferenceStore->SetString(IsUnityAdsConsentKey, value ? "true" : "false");
        preferenceStore->Flush();
    }
    // Runs in both cases: the network learns the choice even when there is no store to keep it.
    UpdateMetaDataPersonalizeAds(value);
}

bool AdsManager::IsPersonalizeUnityAds() const {
    return preferenceStore != nullptr && preferenceStore->HasKey(IsUnityAdsConsentKey) &&
           preferenceStore->GetString(IsUnityAdsConsentKey) == "true";
}

void AdsManager::UpdateMetaDataPersonalizeAds(bool isPersonalizeAds) {
    if (unityAdsSdk == nullptr)
        return;
    const char* value = isPersonalizeAds ? "true" : "false";
    // Both metadata categories carry the same answer, since the app asks a single Unity Ads
    // question.
    unityAdsSdk->SetMetaData(engine::UnityMetaData("gdpr").Set("consent", value));
    unityAdsSdk->SetMetaData(engine::UnityMetaData("privacy").Set("consent", value));
}

engine::AdRequest AdsManager::CreateAdRequest() const {
    engine::AdRequest request;
    // The flag is read when a load is requested, so a changed choice reaches the next load, not an
    // ad already loaded.
    request.AddExtra("npa", isAdmobNpa);
    return request;
}

// ---------------------------------------------------------------------------------------------
// Banner

void AdsManager::ShowBannerAd() {
    switch (currentBanner) {
        case ShownBanner::AdMob:
            if (bannerView) {
                // The flag keeps repeated calls from reaching the view again; HideBannerAd clears
                // it and keeps the loaded view, so showing it later needs no new request.
                if (!isAdmobBannerShown) {
                    isAdmobBannerShown = true;
                    bannerView->Show();
                }
            } else {
                // The state can say AdMob with no view held, because SetCurrentBanner sets it from
                // outside; a fresh request brings the two back in line.
                Post([this] { RequestAdmobBanner(); });
            }
            return;
        case ShownBanner::None:
            // None also covers a banner still loading. The posted request drops that view and
            // starts over with a new one.
            Post([this] { RequestAdmobBanner(); });
            return;
        case ShownBanner::UnityAds:
            if (unityAdsManager)
                unityAdsManager->ShowBanner();
            return;
    }
}

void AdsManager::HideBannerAd() {
    switch (currentBanner) {
        case ShownBanner::AdMob:
            if (bannerView && isAdmobBannerShown) {
                isAdmobBannerShown = false;
                bannerView->Hide();
            }
            return;
        case ShownBanner::None:
            // A view still loading, or one that failed, goes.
            CheckBannerAndUnsubscribe();
            return;
        case ShownBanner::UnityAds:
            if (unityAdsManager)
                unityAdsManager->HideBanner();
            return;
    }
}

void AdsManager::RequestAdmobBanner() {
    const AdmobKeysSO* keys = Keys("banner");
    if (keys == nullptr || admobSdk == nullptr)
        return;
    std::string adUnitId = keys->BannerId();
    // The old view has to go before the new one is stored: the listener ids are overwritten below,
    // and the old listeners could then no longer be removed.
    CheckBannerAndUnsubscribe();
    bannerView =
        admobSdk->CreateBannerView(adUnitId, engine::AdSize::Banner(), engine::AdPosition::Bottom);
    if (!bannerView)
        return;
    // Subscribed before LoadAd, so that an early result is not missed.
    bannerLoadedId = bannerView->Loaded().Add([this] { HandleOnBannerLoaded(); });
    bannerClosedId = bannerView->FullScreenContentClosed().Add([this] { HandleOnBannerClosed(); });
    bannerFailedId = bannerView->LoadFailed().Add(
        [this](const engine::AdError& error) { HandleOnBannerFailed(error); });
    bannerView->LoadAd(CreateAdRequest());
}

void AdsManager::CheckBannerAndUnsubscribe() {
    if (!bannerView)
        return;
    // Unsubscribing comes before Destroy, so an event raised during the teardown cannot reach the
    // handlers and change currentBanner.
    bannerView->Loaded().Remove(bannerLoadedId);
    bannerView->FullScreenContentClosed().Remove(bannerClosedId);
    bannerView->LoadFailed().Remove(bannerFailedId);
    currentBanner = ShownBanner::None;
    bannerView->Destroy();
    bannerView.reset();
}

void AdsManager::HandleOnBannerLoaded() {
    // A loaded banner counts as visible without a call to Show; otherwise the next HideBannerAd
    // would skip it.
    isAdmobBannerShown = true;
    currentBanner = ShownBanner::AdMob;
}

void AdsManager::HandleOnBannerFailed(const engine::AdError& error) {
    (void)error;  // the state None is the whole report; the next ShowBannerAd tries again
    // The failed view stays held until HideBannerAd or the next request drops it.
    currentBanner = ShownBanner::None;
}

void AdsManager::HandleOnBannerClosed() {
    currentBanner = ShownBanner::None;
}

// ---------------------------------------------------------------------------------------------
// App-open ad

void AdsManager::ShowAppOpenAd() {
    if (appOpenAd)
        appOpenAd->ShowAd();
}

// ---------------------------------------------------------------------------------------------
// Interstitials, pacing and the start-up wait

void AdsManager::CreateAndLoadInterstitial() {
    Post([this] { CreateAndLoadAdInterstitial(); });
}

// Does nothing when no ad is held, so callers need no test. Listeners go first, so that Destroy
// cannot trigger a callback or another load.
void AdsManager::DropInterstitial() {
    if (!interstitialAd)
        return;
    interstitialAd->FullScreenContentClosed().Remove(interstitialClosedId);
    interstitialAd->FullScreenContentFailed().Remove(interstitialFailedId);
    interstitialAd->Destroy();
    interstitialAd.reset();
}

void AdsManager::CreateAndLoadAdInterstitial() {
    const AdmobKeysSO* keys = Keys("interstitial");
    if (keys == nullptr || admobSdk == nullptr)
        return;
    std::string adUnitId = keys->InterstitialAdId();
    // From here until the load completes no interstitial is held, and ShowAdmobInterstitial turns
    // to Unity Ads in the meantime.
    DropInterstitial();
    std::weak_ptr<int> token = alive;
    admobSdk->LoadInterstitial(
        adUnitId, CreateAdRequest(),
        [this, token](std::shared_ptr<engine::InterstitialAd> ad,
                      std::optional<engine::AdError> error) {
            if (!token.lock())
                return;
            // An ad without an error is the one successful outcome. After a failure nothing is
            // held, and the log text ends after the colon when the SDK gave no error.
            if (!ad || error) {
                log::Error("interstitial ad failed to load an ad with error : " +
                           (error ? error->ToString() : std::string()));
                return;
            }
            DropInterstitial();  // a second load in flight: keep one ad
            interstitialAd = std::move(ad);
            interstitialClosedId = interstitialAd->FullScreenContentClosed().Add(
                [this] { HandleOnInterstitialAdClosed(); });
            interstitialFailedId = interstitialAd->FullScreenContentFailed().Add(
                [this](const engine::AdError& e) { HandleOnInterstitialAdFailed(e); });
        });
}

void AdsManager::HandleOnInterstitialAdClosed() {
    // The pacing interval is counted from the closing of the ad, not from its opening.
    InvokeAdsShown(true);
    CreateAndLoadAdInterstitial();
}

void AdsManager::HandleOnInterstitialAdFailed(const engine::AdError& error) {
    // The caller waits for this ad; without this it would wait until some later ad closes.
    log::Warning("interstitial ad failed to show with error : " + error.ToString());
    // Passing false leaves adsLastShownTime alone, so an ad that never appeared does not delay the
    // next one.
    InvokeAdsShown(false);
}

bool AdsManager::IsInterstitialLoaded() const {
    return interstitialAd && interstitialAd->CanShowAd();
}

engine::WallClock::TimePoint AdsManager::Now() const {
    // The system clock stands in when none is injected, so pacing still works in a run without the
    // service.
    return wallClock != nullptr ? wallClock->Now() : std::chrono::system_clock::now();
}

// The limit is inclusive. With the last ad at 12:00:00, a call at 12:00:14.9 logs "CTD: 14.9" and
// returns false, and one at 12:00:15 returns true.
bool AdsManager::CheckTimeDelay() {
    // One reading serves the log and the decision, so they never disagree.
    double elapsed = std::chrono::duration<double>(Now() - adsLastShownTime).count();
    log::Info("CTD: " + DecimalText(elapsed));
    // A clock set back gives a negative time: no interstitial until it passes the stored time.
    return elapsed >= kPacingSeconds;
}

// `success` decides only whether the pacing interval restarts. The waiting callback runs either
// way and is not told the outcome.
void AdsManager::InvokeAdsShown(bool success) {
    if (success)
        adsLastShownTime = Now();
    // Cleared before the call, so that a callback that asks for the next ad keeps its own.
    Callback pending = std::exchange(OnAdsShown, {});
    if (pending)
        pending();
}

bool AdsManager::IsUnityVideoReady(const char* placement) const {
    return unityAdsManager && unityAdsManager->IsVideoAdReady(placement);
}

void AdsManager::ShowAdmobInterstitial(Callback onFinish) {
    // OnAdsShown is a single slot: a new callback replaces one that is still waiting.
    if (onFinish)
        OnAdsShown = std::move(onFinish);
    // A loaded AdMob ad settles the matter: if it is too early for it, the callback runs at once
    // and Unity Ads is not tried.
    if (IsInterstitialLoaded()) {
        if (CheckTimeDelay()) {
            // The copied pointer keeps the ad object alive until the posted step runs, even if the
            // manager has let go of its own by then.
            auto ad = interstitialAd;
            Post([ad] { ad->Show(); });  // OnAdsShown stays pending until the ad closes
        } else {
            InvokeAdsShown(false);
        }
        return;
    }
    // The completion state is ignored: a skipped video also counts as shown and restarts the
    // pacing interval.
    if (CheckTimeDelay() && IsUnityVideoReady(UnityAdsManager::kInterstitialPlacement)) {
        unityAdsManager->ShowUnityAd(
            UnityAdsManager::kInterstitialPlacement,
            Guarded<engine::UnityAdsShowCompletionState>(
                alive, [this](engine::UnityAdsShowCompletionState) { InvokeAdsShown(true); }));
        return;
    }
    InvokeAdsShown(false);
}

bool AdsManager::IsFirstAdRun() const {
    // Without an AppCore this is never a first run, so LoadAdmobInterstitial skips the wait and
    // runs its callback at once.
    return appCore != nullptr && appCore->IsFirstAdRun();
}

void AdsManager::EndFirstAdRun() {
    if (appCore != nullptr)
        appCore->SetIsFirstAdRun(false);
}

void AdsManager::LoadAdmobInterstitial(bool withShow, Callback onFinish) {
    if (IsFirstAdRun()) {
        loadingJob =
            Loop().Jobs().Make(LoadInterstitialsAdmob(withShow, std::move(onFinish))).Start();
        return;
    }
    if (onFinish)
        onFinish();
}

// First stage of the start-up wait. The arguments are taken by value because a coroutine outlives
// the call that created it, and references could dangle between polls.
engine::Routine AdsManager::LoadInterstitialsAdmob(bool withShow, Callback onFinish) {
    if (onFinish)
        OnAdsShown = std::move(onFinish);
    // LoadAdmobInterstitial tests the same flag before starting the job, so this branch needs the
    // flag to be cleared in between.
    if (!IsFirstAdRun()) {
        if (IsInterstitialLoaded()) {
            if (withShow && CheckTimeDelay())
                ShowAdmobInterstitial({});
            else
                InvokeAdsShown(false);
        } else {
            loadingJob = Loop().Jobs().Make(LoadInterstititalsUnity(withShow)).Start();
        }
        co_return;
    }
    waitTime = 0.0f;
    for (;;) {
        if (IsInterstitialLoaded()) {
            // Ended before any callback runs, so that a callback which calls LoadAdmobInterstitial
            // is answered at once and does not start a second wait.
            EndFirstAdRun();
            // OnFirstFrame stamped adsLastShownTime, so an ad ready 1 s after start-up fails the
            // 15 s test and the callback runs without an ad.
            if (withShow && CheckTimeDelay())
                ShowAdmobInterstitial({});  // the pending onFinish runs when that ad closes
            else
                InvokeAdsShown(false);
            co_return;
        }
        // waitTime adds up nominal steps and does not read a clock. With popupDelay at 3.0 that
        // makes about 30 polls, and the second stage may take as many again.
        waitTime += kPollStep;
        if (waitTime >= popupDelay) {
            loadingJob.Kill();  // this routine's own job; it ends right here
            // onFinish need not be handed over: it waits in OnAdsShown, where the second stage
            // finds it.
            loadingJob = Loop().Jobs().Make(LoadInterstititalsUnity(true)).Start();
            co_return;
        }
        co_await engine::WaitSeconds(kPollStep);
    }
}

// Second stage of the start-up wait. During the first ad run it only waits for a video to become
// ready; after that run it shows one if allowed, or else releases the callback.
engine::Routine AdsManager::LoadInterstititalsUnity(bool withShow) {
    waitTime = 0.0f;
    if (!IsFirstAdRun()) {
        if (IsUnityVideoReady(UnityAdsManager::kInterstitialPlacement) && withShow &&
            CheckTimeDelay()) {
            unityAdsManager->ShowUnityAd(
                UnityAdsManager::kInterstitialPlacement,
                Guarded<engine::UnityAdsShowCompletionState>(
                    alive, [this](engine::UnityAdsShowCompletionState) { InvokeAdsShown(true); }));
        } else {
            InvokeAdsShown(false);
        }
        co_return;
    }
    for (;;) {
        if (IsUnityVideoReady(UnityAdsManager::kInterstitialPlacement)) {
            // No ad is shown here, yet the pacing interval restarts.
            InvokeAdsShown(true);
            EndFirstAdRun();
            co_return;
        }
        waitTime += kPollStep;
        if (waitTime >= popupDelay) {
            // The wait counts as over even though no ad came, so later LoadAdmobInterstitial calls
            // return at once. The flag is cleared ahead of the callback, which may make such a
            // call.
            EndFirstAdRun();
            InvokeAdsShown(false);
            waitTime = 0.0f;
            co_return;
        }
        co_await engine::WaitSeconds(kPollStep);
    }
}

// ---------------------------------------------------------------------------------------------
// Rewarded ads

void AdsManager::DropRewarded() {
    if (!rewardedAd)
        return;
    rewardedAd->FullScreenContentClosed().Remove(rewardedClosedId);
    rewardedAd->FullScreenContentFailed().Remove(rewardedFailedId);
    rewardedAd->Destroy();
    rewardedAd.reset();
}

void AdsManager::CreateAndLoadRewardedAd() {
    const AdmobKeysSO* keys = Keys("rewarded");
    if (keys == nullptr || admobSdk == nullptr)
        return;
    std::string adUnitId = keys->RewardedAdId();
    DropRewarded();
    // A new load lifts the mark left by an ad that failed to show, so ShowRewardedAdsCombined
    // considers AdMob again.
    rewardedAdFailedToLoad = false;
    std::weak_ptr<int> token = alive;
    admobSdk->LoadRewarded(
        adUnitId, CreateAdRequest(),
        [this, token](std::shared_ptr<engine::RewardedAd> ad,
                      std::optional<engine::AdError> error) {
            if (!token.lock())
                return;
            if (!ad || error) {
                log::Error("Rewarded ad failed to load an ad with error : " +
                           (error ? error->ToString() : std::string()));
                return;
            }
            DropRewarded();  // a second load in flight: keep one ad
            rewardedAd = std::move(ad);
            rewardedClosedId =
                rewardedAd->FullScreenContentClosed().Add([this] { HandleOnRewardedAdClosed(); });
            rewardedFailedId = rewardedAd->FullScreenContentFailed().Add(
                [this](const engine::AdError& e) { HandleRewardedFailedToLoad(e); });
        });
}

void AdsManager::HandleUserEarnedReward(const engine::Reward& reward) {
    (void)reward;  // its type and amount are not used
    // Only noted here; HandleOnRewardedAdClosed pays out, so the app's callback runs after the ad
    // has left the screen.
    rewardEarned = true;
}

void AdsManager::HandleRewardedFailedToLoad(const engine::AdError& error) {
    (void)error;
    // This handler is subscribed to FullScreenContentFailed, so the flag records a failure to
    // show, not to load. While it is set, ShowRewardedAdsCombined passes over the AdMob ad.
    rewardedAdFailedToLoad = true;
}

void AdsManager::HandleOnRewardedAdClosed() {
    if (rewardEarned && OnRewardEarned) {
        // Running a copy matters: the callback may start another rewarded flow, which overwrites
        // OnRewardEarned while the call is still in progress.
        Callback earned = OnRewardEarned;  // stays set
        earned();
    }
    // Reset on every close, so that a reward from one ad cannot pay out for the next.
    rewardEarned = false;
    // The rewarded flow never sets OnAdsShown: this runs a pending interstitial callback. Cleared
    // before the call, as in InvokeAdsShown.
    Callback pending = std::exchange(OnAdsShown, {});
    if (pending)
        pending();
    Post([this] { CreateAndLoadRewardedAd(); });
}

void AdsManager::InvokeRewardedFailed() {
    // Cleared before the call, so that a callback that starts the next rewarded flow keeps the
    // failure callback it hands in.
    Callback pending = std::exchange(OnRewardedFailed, {});
    if (pending)
        pending();
}

void AdsManager::ShowRewarded(Callback callbackEarned, Callback onFailCallback) {
    if (onFailCallback)
        OnRewardedFailed = std::move(onFailCallback);
    // Unlike the failure slot, this one is overwritten even by an empty callback, so an earlier
    // caller's reward cannot be paid for this ad.
    OnRewardEarned = std::move(callbackEarned);
    if (!rewardedAd || !rewardedAd->CanShowAd()) {
        InvokeRewardedFailed();
        return;
    }
    auto ad = rewardedAd;
    std::weak_ptr<int> token = alive;
    Post([this, ad, token] {
        // The reward arrives after the posted step has returned, beyond the reach of Post's own
        // check, so it needs a token of its own.
        ad->Show([this, token](const engine::Reward& reward) {
            if (token.lock())
                HandleUserEarnedReward(reward);
        });
    });
}

void AdsManager::ShowRewardedAdsCombined(Callback onResultCallback, Callback onFailCallback) {
    // Copied, not moved, because the `failed` wrapper below needs the callback as well.
    if (onFailCallback)
        OnRewardedFailed = onFailCallback;
    if (rewardedAd && rewardedAd->CanShowAd() && !rewardedAdFailedToLoad) {
        Callback earned = [this, onResultCallback] {
            // A rewarded ad also holds back interstitials: with the reward paid at 12:00:00, the
            // next may come at 12:00:15.
            adsLastShownTime = Now();
            if (onResultCallback)
                onResultCallback();
        };
        // Copies of a std::function share this flag through the pointer, so the wrapper reports
        // failure at most once however often it is copied.
        auto called = std::make_shared<bool>(false);
        Callback failed = [onFailCallback, called] {
            if (*called || !onFailCallback)
                return;
            *called = true;
            onFailCallback();
        };
        ShowRewarded(std::move(earned), std::move(failed));
        return;
    }
    if (IsUnityVideoReady(UnityAdsManager::kRewardedPlacement)) {
        unityAdsManager->ShowUnityAd(
            UnityAdsManager::kRewardedPlacement,
            Guarded<engine::UnityAdsShowCompletionState>(
                alive, [this, onResultCallback](engine::UnityAdsShowCompletionState state) {
                    // Only a video watched to the end pays out. Other states run the failure
                    // callback and leave the pacing time unchanged.
                    if (state == engine::UnityAdsShowCompletionState::Completed) {
                        adsLastShownTime = Now();
                        if (onResultCallback)
                            onResultCallback();
                    } else {
                        InvokeRewardedFailed();
                    }
                }));
        return;
    }
    // Neither network has an ad, so the failure callback runs before this method returns.
    InvokeRewardedFailed();
}

// ---------------------------------------------------------------------------------------------
// Helpers

void AdsManager::Post(std::function<void()> action) {
    // The token is tested when the action runs, not when it is posted, because the manager may be
    // destroyed in between.
    std::weak_ptr<int> token = alive;
    auto guarded = [token, action = std::move(action)] {
        if (token.lock())
            action();
    };
    // The frame loop's own queue takes over when there is no AdMob SDK, so posted steps still run.
    if (admobSdk != nullptr)
        admobSdk->ExecuteInUpdate(std::move(guarded));
    else
        Loop().Posts().Post(std::move(guarded));
}

const AdmobKeysSO* AdsManager::Keys(const char* use) const {
    if (!admobAppKeys)
        log::Error(std::string("AdsManager: no admobAppKeys asset; no AdMob ") + use + " ad");
    // The pointer is borrowed from admobAppKeys; the load methods copy the id they need out of it.
    return admobAppKeys.get();
}

}  // namespace CoreV2::Ads
