// AppopenAd: keeps one AdMob app-open ad loaded, shows it on request and each time the app comes
// back to the foreground, and retries failed loads and shows after a doubling delay. UI thread
// only (the SDK delivers its events there).
#pragma once

#include <memory>
#include <string>

#include "engine/ads/admob_sdk.h"
#include "engine/loop/routine.h"
#include "engine/loop/routine_job.h"
#include "engine/scene/signal.h"

class AppopenAd {
  public:
    // AdMob's published test id for app-open ads, used when no id is given.
    static constexpr const char* kTestAppOpenId = "ca-app-pub-3940256099942544/3419835294";

    // Subscribes to the app-state notifications and starts the first load. `onOpenAdLoadedOnStart`
    // (may be null) is raised after every successful load and must outlive this object.
    AppopenAd(engine::AdMobSdk& sdk, engine::JobRunner& jobs, const std::string& appOpenUnitId,
              engine::Signal<>* onOpenAdLoadedOnStart);
    // Unsubscribes and stops the pending delayed load (the app itself never destroys it).
    ~AppopenAd();
    AppopenAd(const AppopenAd&) = delete;
    AppopenAd& operator=(const AppopenAd&) = delete;

    // Shows the held ad; with none held, logs a warning. While the ad is on screen a request does
    // nothing: it stays until the player closes it.
    void ShowAd();
    // Destroys any held ad and loads a new one; while the held ad is on screen it does nothing, and
    // the ad's close starts the next load.
    void LoadAd();
    void DestroyAd();
    void LogResponseInfo();

    // Seconds before the next load after `attempt` counted failures: 2^min(6, attempt).
    static float RetryDelay(int attempt);

    const std::string& AppOpenUnitId() const { return appOpenUnitId; }
    int RetryAttempt() const { return retryAttempt; }
    bool IsAdHeld() const { return appOpenAd != nullptr; }
    // From a show request until the ad reports that it closed or could not be shown.
    bool IsShowing() const { return isShowing; }

  private:
    void OnLoaded(std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error);
    void OnAppStateChanged(engine::AppState state);
    void RegisterHandlers(engine::AppOpenAd& ad);
    void StartLoadAd(float delay);
    engine::Routine LoadAdJob(float delay);

    engine::AdMobSdk& sdk;
    engine::JobRunner& jobs;
    engine::Signal<>* OnOpenAdLoadedOnStart;
    std::shared_ptr<engine::AppOpenAd> appOpenAd;
    std::string appOpenUnitId;
    int retryAttempt = 0;
    bool isShowing = false;
    engine::RoutineJob loadAdJob;
    engine::ListenerId appStateListener = 0;
    // Load completions still in flight when this object is destroyed must not reach it.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
