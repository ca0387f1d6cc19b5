// The sandbox networks' behaviour: the --ads profile and the latencies and countdowns. Plain
// values, for any thread.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// What the sandbox networks do with loads and shows:
//
// | profile            | AdMob loads           | Unity Ads loads       | rewarded shows (both) |
// |--------------------|-----------------------|-----------------------|-----------------------|
// | fill (default)     | fill after the latency | fill after the latency | play                 |
// | nofill             | fail: no fill          | fail: no fill          | -                    |
// | admob-fail         | fail: internal error   | fill                   | play                 |
// | rewarded-show-fail | fill                   | fill                   | fail to show         |
// | slow               | fill after slowLatency | fill after slowLatency | play                 |
//
// Banners and app-open ads follow their network's loads. Initialisation always succeeds.
enum class AdsProfile { Fill, NoFill, AdmobFail, RewardedShowFail, Slow };

// "fill", "nofill", "admob-fail", "rewarded-show-fail", "slow"; nullopt for anything else.
std::optional<AdsProfile> TryParseAdsProfile(std::string_view name);
std::string_view AdsProfileName(AdsProfile profile);

struct SandboxOptions {
    AdsProfile profile = AdsProfile::Fill;
    // Frame-clock seconds.
    double initLatency = 0.2;
    double loadLatency = 0.5;
    // Every load under the slow profile: longer than the app's start-up wait (2 x 3 s).
    double slowLatency = 8.0;
    double interstitialCountdown = 3.0;
    double rewardedCountdown = 5.0;
    double appOpenCountdown = 3.0;
    // Unity Ads placements that play as rewarded videos; others play as interstitials. The
    // default is the placement set a new Unity Ads project gets.
    std::set<std::string> unityRewardedPlacements{"Rewarded_Android"};

    double LoadLatency() const { return profile == AdsProfile::Slow ? slowLatency : loadLatency; }
};

}  // namespace engine
