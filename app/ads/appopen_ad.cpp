#include "app/ads/appopen_ad.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

AppopenAd::AppopenAd(engine::AdMobSdk& admobSdk, engine::JobRunner& jobRunner,
                     const std::string& unitId, engine::Signal<>* onOpenAdLoadedOnStart)
    : sdk(admobSdk),
      jobs(jobRunner),
      OnOpenAdLoadedOnStart(onOpenAdLoadedOnStart),
      appOpenUnitId(unitId.empty() ? kTestAppOpenId : unitId) {
    appStateListener =
        sdk.AppStateChanged().Add([this](engine::AppState state) { OnAppStateChanged(state); });
    LoadAd();
}

AppopenAd::~AppopenAd() {
    sdk.AppStateChanged().Remove(appStateListener);
    loadAdJob.Kill();
}

float AppopenAd::RetryDelay(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

void AppopenAd::LoadAd() {
    // Destroying the ad on screen would take it away before the player could close it; its close
    // handler starts the next load instead.
    if (isShowing) {
        engine::log::Info("App open ad is showing; the next load waits until it is closed.");
        return;
    }
    if (appOpenAd)
        DestroyAd();
    engine::log::Info("Loading app open ad.");
    // The app-open request carries no extras, not even the non-personalised flag.
    std::weak_ptr<int> token = alive;
    sdk.LoadAppOpen(
        appOpenUnitId, engine::AdRequest(),
        [this, token](std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error) {
            if (token.lock())
                OnLoaded(std::move(ad), std::move(error));
        });
}

void AppopenAd::OnLoaded(std::shared_ptr<engine::AppOpenAd> ad,
                         std::optional<engine::AdError> error) {
    if (error) {
        engine::log::Warning("App open ad failed to load an ad with error : " +
                             error->GetMessage());
        ++retryAttempt;
        StartLoadAd(RetryDelay(retryAttempt));
        return;
    }
    if (!ad) {
        engine::log::Warning(
            "Unexpected error: App open ad load event fired with  null ad and null error.");
        return;
    }
    engine::log::Info("App open ad loaded with response : " +
                      ad->GetResponseInfo().GetResponseId());
    appOpenAd = std::move(ad);
    RegisterHandlers(*appOpenAd);
    if (OnOpenAdLoadedOnStart)
        OnOpenAdLoadedOnStart->Raise();
}

void AppopenAd::RegisterHandlers(engine::AppOpenAd& ad) {
    // The ad dies with its handlers: nothing to unsubscribe when it is destroyed.
    ad.FullScreenContentClosed().Add([this] {
        isShowing = false;
        engine::log::Info("App open ad full screen content present.");
        LogResponseInfo();
        retryAttempt = 0;
        StartLoadAd(0.0f);
    });
    ad.FullScreenContentFailed().Add([this](const engine::AdError& error) {
        isShowing = false;
        engine::log::Warning("App open ad failed to open full screen content with error : " +
                             error.GetMessage());
        ++retryAttempt;
        StartLoadAd(RetryDelay(retryAttempt));
    });
}

void AppopenAd::StartLoadAd(float delay) {
    loadAdJob.Kill();
    loadAdJob = jobs.Make(LoadAdJob(delay)).Start();
}

engine::Routine AppopenAd::LoadAdJob(float delay) {
    co_await engine::WaitSeconds(delay);
    LoadAd();
}

void AppopenAd::ShowAd() {
    if (!appOpenAd) {
        engine::log::Warning("App open ad is not ready yet.");
        return;
    }
    // The loading page asks once when the ad has loaded and again when it leaves, and coming back
    // to the foreground asks too: the ad on screen simply stays.
    if (isShowing) {
        engine::log::Info("App open ad is already showing.");
        return;
    }
    engine::log::Info("Showing app open ad.");
    isShowing = true;
    appOpenAd->Show();
}

void AppopenAd::DestroyAd() {
    if (!appOpenAd)
        return;
    engine::log::Info("Destroying app open ad.");
    appOpenAd->Destroy();
    appOpenAd.reset();
}

void AppopenAd::LogResponseInfo() {
    if (appOpenAd)
        engine::log::Info(appOpenAd->GetResponseInfo().ToString());
}

void AppopenAd::OnAppStateChanged(engine::AppState state) {
    engine::log::Info("App State changed to : " + std::string(engine::AppStateName(state)));
    if (state == engine::AppState::Foreground)
        ShowAd();
}
