/*
 * Records the ad calls it receives and plays the user from a stage of the frame loop.
 * ShowFullScreen stores the ad and its start time; Tick then compares the frame clock with that
 * time, first to end the countdown and later to press a button through TapClose or TapSkip. A
 * handler may hide or replace the ad while it runs, so handlers are copied before they are called.
 */
#include "engine/ads/recording_ad_presenter.h"

#include <cmath>

#include "engine/loop/frame_loop.h"

namespace engine {

RecordingAdPresenter::RecordingAdPresenter(FrameLoop& frameLoop)
    : RecordingAdPresenter(frameLoop, Options{}) {}

RecordingAdPresenter::RecordingAdPresenter(FrameLoop& frameLoop, Options opts)
    : loop(frameLoop), options(opts) {
    // Buttons are pressed in the input phase, as a person's press would be.
    stageId = loop.AddStage(FramePhase::Input, [this] { Tick(); });
}

RecordingAdPresenter::~RecordingAdPresenter() {
    loop.RemoveStage(stageId);
}

void RecordingAdPresenter::ShowFullScreen(const FullScreenAdContent& content,
                                          FullScreenAdCallbacks newCallbacks) {
    // An ad already on screen is overwritten: its callbacks are dropped without being called and
    // no "HideFullScreen" is recorded.
    shown = content;
    callbacks = std::move(newCallbacks);
    shownAt = loop.Clock().Time();
    closeShown = false;
    ++fullScreenCount;
    calls.push_back("ShowFullScreen " + std::string(AdNetworkName(content.network)) + " " +
                    std::string(FullScreenAdKindName(content.kind)) + " " + content.adUnitId + " " +
                    std::to_string(static_cast<int>(std::ceil(content.countdownSeconds))) + "s");
}

void RecordingAdPresenter::HideFullScreen() {
    if (!shown)
        return;
    shown.reset();
    callbacks = {};
    calls.push_back("HideFullScreen");
}

int RecordingAdPresenter::CountdownLeft() const {
    if (!shown || closeShown)
        return 0;
    // Rounding up keeps the display at 1 until the countdown is over: 5 s with 1.3 s gone leaves
    // 3.7, shown as 4.
    double left = shown->countdownSeconds - (loop.Clock().Time() - shownAt);
    return left <= 0.0 ? 0 : static_cast<int>(std::ceil(left));
}

void RecordingAdPresenter::TapClose() {
    if (!IsCloseButtonShown())
        return;
    calls.push_back("closeButton");
    // The handler usually hides the overlay, which clears the callbacks: call a copy.
    auto onClose = callbacks.onClose;
    if (onClose)
        onClose();
}

void RecordingAdPresenter::TapSkip() {
    if (!IsSkipButtonShown())
        return;
    calls.push_back("skipButton");
    auto onSkip = callbacks.onSkip;
    if (onSkip)
        onSkip();
}

void RecordingAdPresenter::ShowBanner(const BannerAdContent& content,
                                      std::function<void()> onClick) {
    banners[content.network] = std::move(onClick);
    calls.push_back("ShowBanner " + std::string(AdNetworkName(content.network)) + " " +
                    content.adUnitId);
}

void RecordingAdPresenter::HideBanner(AdNetwork network) {
    if (banners.erase(network) != 0)
        calls.push_back("HideBanner " + std::string(AdNetworkName(network)));
}

void RecordingAdPresenter::TapBanner(AdNetwork network) {
    auto it = banners.find(network);
    if (it == banners.end())
        return;
    // Copied because the handler may hide or replace this banner, which would destroy the stored
    // function while it runs.
    auto onClick = it->second;
    if (onClick)
        onClick();
}

void RecordingAdPresenter::Tick() {
    if (!shown)
        return;
    double now = loop.Clock().Time();
    // `closeShown` makes this block run once per shown ad, so onCountdownEnded is not repeated on
    // later frames.
    if (!closeShown && now - shownAt >= shown->countdownSeconds) {
        closeShown = true;
        closeShownAt = now;
        auto onEnded = callbacks.onCountdownEnded;
        if (onEnded)
            onEnded();
        // The handler may have hidden the ad, and the code below reads shown->skippable.
        if (!shown)
            return;
    }
    if (options.action == UserAction::Nothing)
        return;
    // If the countdown ends before skipDelay has passed, the skip button is gone and the ad is
    // closed below instead. With a 0.5 s countdown and the default delays, the close comes at
    // about 1.0 s.
    if (options.action == UserAction::Skip && shown->skippable && !closeShown) {
        if (now - shownAt >= options.skipDelay)
            TapSkip();
        return;
    }
    if (closeShown && now - closeShownAt >= options.closeDelay)
        TapClose();
}

}  // namespace engine
