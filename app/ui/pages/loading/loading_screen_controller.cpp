/*
 * Runs the start-up wait as a race between a per-frame timer and the ad manager's callback, both
 * of which end in ToMainMenu. OnFirstFrame starts it, either at once or from the consent page's
 * callback. The timer and ToMainMenu share isShown, so the main menu is opened once, and timerJob
 * lets the callback stop the timer.
 */
#include "app/ui/pages/loading/loading_screen_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ads/ads_manager.h"
#include "app/navigation/back_key_ranks.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/loading/loading_screen_view.h"
#include "engine/loop/frame_loop.h"
#include "engine/ui/sprite_animation.h"
#include "engine/ui/text.h"

namespace CoreV2::UI::LoadingScreen {

std::string LoadingScreenController::FormatProgress(float currentTime, float targetTime) {
    // The step that passes the period's end would show a little more than 100 without the cap.
    double percent = 100.0;
    // Floor keeps the whole part: 1.5 of 4 seconds is 37.5 percent and shows 37. A target of zero
    // or less skips the division and shows 100.
    if (targetTime > 0.0f)
        percent = std::floor(static_cast<double>(currentTime) / targetTime * 100.0);
    const int shown = static_cast<int>(std::clamp(percent, 0.0, 100.0));
    // The clamp above limits the text to three digits and the terminator, so it fits.
    char text[8];
    std::snprintf(text, sizeof text, "%02d", shown);
    return text;
}

void LoadingScreenController::OnCreate() {
    BaseScreenController::OnCreate();
    // Null when the view is of another type; the timer then runs on without showing a percentage.
    currentView = dynamic_cast<LoadingScreenView*>(view);
}

void LoadingScreenController::Enabled() {
    BaseScreenController::Enabled();
    if (backKeys != nullptr)
        backKeyTaker = backKeys->Add(BackKeyRanks::kLoadingPage, [] { return true; });
}

void LoadingScreenController::Disabled() {
    // Gives up the registration made in Enabled, so a hidden loading page no longer swallows the
    // back key.
    backKeyTaker.Reset();
    BaseScreenController::Disabled();
}

void LoadingScreenController::OnFirstFrame() {
    BaseScreenController::OnFirstFrame();
    Loading();
}

void LoadingScreenController::Loading() {
    if (adsManager->NeedShowConsent()) {
        // Nothing loads until the player has chosen: the spinner waits too.
        SetSpinnerPaused(true);
        windowsManager->ShowConsentPage([this] { StartLoading(); });
    } else {
        StartLoading();
    }
}

void LoadingScreenController::SetSpinnerPaused(bool paused) {
    auto* loadingView = dynamic_cast<LoadingScreenView*>(view);
    if (loadingView != nullptr && loadingView->Spinner() != nullptr)
        loadingView->Spinner()->SetPaused(paused);
}

void LoadingScreenController::StartLoading() {
    SetSpinnerPaused(false);
    openAdListener = adsManager->OnOpenAdLoadedOnStart().Subscribe([this] { OnOpenAdLoaded(); });
    // Must be set before the timer starts: with the initial 0 the timer's first check would
    // already hold and end the page.
    targetTime = adsManager->PopupDelay() + adsManager->PopupDelay();
    timerJob = StartJob(TimerJob());
    adsManager->LoadAdmobInterstitial(false, [this] {
        // A timer left running would reach its target later and call ToMainMenu again.
        if (timerJob.IsRunning())
            timerJob.Kill();
        ToMainMenu();
    });
}

engine::Routine LoadingScreenController::TimerJob() {
    for (;;) {
        // Checked before the step, so the frame that reaches the target still shows its
        // percentage. With a target of 2 s and steps of 0.5 s, the fourth pass shows 100 and the
        // fifth leaves.
        if (currentTime >= targetTime) {
            ToMainMenu();
            co_return;
        }
        currentTime += static_cast<float>(Loop().Clock().DeltaTime());
        if (currentTime >= kMainMenuSeconds && !isShown) {
            windowsManager->ShowMainScreen();
            isShown = true;
        }
        if (currentView != nullptr && currentView->ProgressText() != nullptr)
            currentView->ProgressText()->SetText(FormatProgress(currentTime, targetTime));
        co_await engine::NextFrame();
    }
}

void LoadingScreenController::OnOpenAdLoaded() {
    adsManager->ShowAppOpenAd();
    StopListeningForOpenAd();
}

void LoadingScreenController::StopListeningForOpenAd() {
    openAdListener.Reset();
}

void LoadingScreenController::ToMainMenu() {
    // The ad manager's callback can get here within the first second, before the timer has opened
    // the menu.
    if (!isShown) {
        windowsManager->ShowMainScreen();
        isShown = true;
    }
    StopListeningForOpenAd();
    adsManager->ShowAppOpenAd();
    Object().SetActive(false);
    adsManager->ShowBannerAd();
}

}  // namespace CoreV2::UI::LoadingScreen
