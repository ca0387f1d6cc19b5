// AdPresenter: what the sandbox networks draw over the app (the full-screen test ad and the
// bottom banner strip), kept behind an interface so that headless runs and tests record it and a
// window draws it. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class AdNetwork { AdMob, UnityAds };
enum class FullScreenAdKind { Interstitial, Rewarded, AppOpen };

// "AdMob" / "Unity Ads"; "interstitial" / "rewarded" / "app open".
std::string_view AdNetworkName(AdNetwork network);
std::string_view FullScreenAdKindName(FullScreenAdKind kind);

struct FullScreenAdContent {
    AdNetwork network = AdNetwork::AdMob;
    FullScreenAdKind kind = FullScreenAdKind::Interstitial;
    std::string adUnitId;
    // The close button appears once this many seconds (frame-clock time) have passed.
    double countdownSeconds = 0.0;
    // Shows a skip button until the countdown ends (rewarded ads: closing early forfeits).
    bool skippable = false;
};

// Called by the presenter on the UI thread; any may be empty.
struct FullScreenAdCallbacks {
    // The countdown ended and the close button appeared (a rewarded ad grants its reward now).
    std::function<void()> onCountdownEnded;
    // The close button was pressed.
    std::function<void()> onClose;
    // The skip button was pressed before the countdown ended.
    std::function<void()> onSkip;
};

struct BannerAdContent {
    AdNetwork network = AdNetwork::AdMob;
    std::string adUnitId;
    int width = 320;
    int height = 50;
};

// The full-screen ad is the node "AdOverlay", marked as a test ad, with a countdown, a
// "closeButton" that appears when the countdown ends and, on skippable ads, a "skipButton".
// Banners are strips at the bottom of the safe area, one per network.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;

    // Shows the overlay and starts its countdown; replaces an overlay already shown.
    virtual void ShowFullScreen(const FullScreenAdContent& content,
                                FullScreenAdCallbacks callbacks) = 0;
    // Removes the overlay; its callbacks are not called any more. Nothing shown: nothing happens.
    virtual void HideFullScreen() = 0;
    virtual bool IsFullScreenShown() const = 0;

    // Shows the network's banner strip (replacing that network's previous one); `onClick` runs
    // when the user taps it.
    virtual void ShowBanner(const BannerAdContent& content, std::function<void()> onClick) = 0;
    virtual void HideBanner(AdNetwork network) = 0;
};

}  // namespace engine
