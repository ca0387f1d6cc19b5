// LoadingScreenController: the first page of a run, part of the start scene and never on the
// back stack. It sends a first-run user through the consent page, counts a percentage over twice
// the ad manager's popupDelay, opens the main menu beneath itself at 1.0 s, and leaves when its
// time is up or the ad manager's start-up wait has ended, whichever comes first: with the
// app-open ad when one is ready, and the bottom banner. UI thread only.
#pragma once

#include <string>

#include "app/ui/base/base_screen_controller.h"
#include "engine/loop/routine_job.h"
#include "engine/scene/signal.h"
#include "engine/ui/back_key_router.h"

namespace CoreV2::UI::LoadingScreen {

class LoadingScreenView;

class LoadingScreenController : public BaseScreenController {
  public:
    // The main menu is opened beneath the page once this much time has been counted.
    static constexpr float kMainMenuSeconds = 1.0f;

    LoadingScreenView* currentView = nullptr;
    // Seconds counted so far, and the length of the loading period.
    float currentTime = 0.0f;
    float targetTime = 0.0f;
    engine::RoutineJob timerJob;
    // The main menu has been opened.
    bool isShown = false;

    // The first frame's work: the consent page first when consent is still needed, else
    // StartLoading() at once.
    void Loading();
    // Listens for the app-open ad, starts the timer and the ad manager's start-up wait.
    void StartLoading();
    // The spinner stands still while the page waits for the consent page, so a first run's
    // consent costs no frames.
    void SetSpinnerPaused(bool paused);
    // Shows the first app-open ad that becomes ready while the page runs, then stops listening.
    void OnOpenAdLoaded();
    // Opens the main menu unless the timer did, shows the app-open ad, hides the page and shows
    // the banner. Runs again, harmlessly, when the second of the two ends comes.
    void ToMainMenu();

    // The percentage shown for `currentTime` of `targetTime`: the whole part, at least two digits
    // ("00", "07", "100"), never above 100.
    static std::string FormatProgress(float currentTime, float targetTime);

    // Injected when the platform has a back key: while the page runs it takes the key and does
    // nothing, over the consent page and the main menu opened beneath it, as start-up is under way.
    engine::BackKeyRouter* backKeys = nullptr;

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Enabled() override;
    void Disabled() override;
    // One step per frame: counts the last frame's duration, opens the main menu at 1.0 s and
    // shows the percentage, until the period is over.
    engine::Routine TimerJob();

  private:
    void StopListeningForOpenAd();

    engine::Subscription openAdListener;
    engine::BackKeyRouter::Registration backKeyTaker;
};

}  // namespace CoreV2::UI::LoadingScreen
