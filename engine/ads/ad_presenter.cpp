/*
 * Turns the ad enums into fixed words for logs and call records; the views point at string
 * literals, so they stay valid for the whole run.
 */
#include "engine/ads/ad_presenter.h"

namespace engine {

std::string_view AdNetworkName(AdNetwork network) {
    return network == AdNetwork::AdMob ? "AdMob" : "Unity Ads";
}

std::string_view FullScreenAdKindName(FullScreenAdKind kind) {
    switch (kind) {
        case FullScreenAdKind::Interstitial:
            return "interstitial";
        case FullScreenAdKind::Rewarded:
            return "rewarded";
        case FullScreenAdKind::AppOpen:
            break;
    }
    return "app open";
}

}  // namespace engine
