// UnityAdsSdk: the Unity Ads platform interface the app's adapter is written against. UI thread
// only.
//
// Listeners are called on the UI thread through the frame loop's post queue, never from inside
// the call that caused the event. The SDK keeps the listener pointers it is given until it has
// delivered their events: a listener must outlive the SDK's pending events.
#pragma once

#include <string>

#include "engine/ads/unity_ads_types.h"

namespace engine {

class UnityAdsSdk {
  public:
    virtual ~UnityAdsSdk() = default;

    virtual void Initialize(const std::string& gameId, bool testMode,
                            UnityAdsInitializationListener* listener) = 0;
    virtual bool IsInitialized() const = 0;

    // Loads a full-screen placement; `listener` hears loaded or failed to load for it.
    virtual void Load(const std::string& placementId, UnityAdsLoadListener* listener) = 0;
    // Shows a full-screen placement; `listener` hears failure, start, click and complete.
    virtual void Show(const std::string& placementId, UnityAdsShowListener* listener) = 0;

    // Sends one metadata entry (consent: category "gdpr" or "privacy", key "consent").
    virtual void SetMetaData(const UnityMetaData& metaData) = 0;

    virtual void SetBannerPosition(UnityBannerPosition position) = 0;
    virtual void LoadBanner(const std::string& placementId, UnityBannerLoadOptions options) = 0;
    // Shows a loaded banner placement.
    virtual void ShowBanner(const std::string& placementId, UnityBannerShowOptions options) = 0;
    // Hides the banner; with `destroy` it must be loaded again before the next show.
    virtual void HideBanner(bool destroy) = 0;
};

}  // namespace engine
