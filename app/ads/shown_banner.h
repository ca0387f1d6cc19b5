// ShownBanner: which network's banner the ad manager considers current. A plain value.
#pragma once

namespace CoreV2::Ads {

enum class ShownBanner : int { AdMob = 0, UnityAds = 1, None = 2 };

}  // namespace CoreV2::Ads
