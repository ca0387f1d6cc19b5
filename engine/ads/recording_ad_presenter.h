// RecordingAdPresenter: the headless AdPresenter. It records what the sandbox networks show and
// plays the user: once a full-screen ad's close button has appeared it presses it, so headless
// runs go on by themselves. UI thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_presenter.h"

namespace engine {

class FrameLoop;

class RecordingAdPresenter : public AdPresenter {
  public:
    // What the simulated user does with a full-screen ad.
    enum class UserAction {
        // Presses the close button `closeDelay` seconds after it appears.
        CloseWhenAllowed,
        // Presses the skip button of a skippable ad `skipDelay` seconds after it appears (an
        // ad without one is closed as above).
        Skip,
        // Presses nothing; a test presses with TapClose / TapSkip.
        Nothing
    };
    struct Options {
        UserAction action = UserAction::CloseWhenAllowed;
        double closeDelay = 0.5;
        double skipDelay = 1.0;
    };

    explicit RecordingAdPresenter(FrameLoop& loop);
    RecordingAdPresenter(FrameLoop& loop, Options options);
    ~RecordingAdPresenter() override;
    RecordingAdPresenter(const RecordingAdPresenter&) = delete;
    RecordingAdPresenter& operator=(const RecordingAdPresenter&) = delete;

    void ShowFullScreen(const FullScreenAdContent& content,
                        FullScreenAdCallbacks callbacks) override;
    void HideFullScreen() override;
    bool IsFullScreenShown() const override { return shown.has_value(); }
    void ShowBanner(const BannerAdContent& content, std::function<void()> onClick) override;
    void HideBanner(AdNetwork network) override;

    void SetUserAction(UserAction action) { options.action = action; }

    // The ad on screen, if any.
    const std::optional<FullScreenAdContent>& FullScreen() const { return shown; }
    bool IsCloseButtonShown() const { return shown && closeShown; }
    bool IsSkipButtonShown() const { return shown && shown->skippable && !closeShown; }
    // Whole seconds left on the countdown, rounded up (what the overlay displays).
    int CountdownLeft() const;
    // Press the overlay's buttons; a button that is not shown ignores the press.
    void TapClose();
    void TapSkip();

    bool IsBannerShown(AdNetwork network) const { return banners.count(network) != 0; }
    void TapBanner(AdNetwork network);

    // Every call in order, e.g. "ShowFullScreen AdMob rewarded ca-app-pub-x 5s",
    // "closeButton", "skipButton", "HideFullScreen", "ShowBanner Unity Ads Banner_Android",
    // "HideBanner AdMob".
    const std::vector<std::string>& Calls() const { return calls; }
    int FullScreenCount() const { return fullScreenCount; }

  private:
    void Tick();

    FrameLoop& loop;
    Options options;
    int stageId = 0;
    std::optional<FullScreenAdContent> shown;
    FullScreenAdCallbacks callbacks;
    double shownAt = 0.0;
    double closeShownAt = 0.0;
    bool closeShown = false;
    std::map<AdNetwork, std::function<void()>> banners;
    std::vector<std::string> calls;
    int fullScreenCount = 0;
};

}  // namespace engine
