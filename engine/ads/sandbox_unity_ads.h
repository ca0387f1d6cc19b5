// SandboxUnityAds: our own Unity Ads network for the desktop and headless runs. UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_presenter.h"
#include "engine/ads/sandbox_options.h"
#include "engine/ads/sandbox_scheduler.h"
#include "engine/ads/unity_ads_sdk.h"

namespace engine {

class FrameLoop;

// Initialisation and loads complete after their latency in frame-clock time; fills and failures
// follow the profile (see SandboxOptions). A load before the initialisation has completed fails
// with InitializeFailed. A placement shows once per completed load: showing it unloaded fails with
// NotReady, and showing while another full-screen ad is on screen fails with AlreadyShowing.
// Rewarded placements (SandboxOptions::unityRewardedPlacements) have a skip button that ends them
// as Skipped; the close button after the countdown ends any video as Completed. Every listener
// call and banner callback is posted to the frame loop; listeners must outlive their pending
// events (or the sandbox).
class SandboxUnityAds : public UnityAdsSdk {
  public:
    SandboxUnityAds(FrameLoop& loop, AdPresenter& presenter, SandboxOptions options = {});
    SandboxUnityAds(const SandboxUnityAds&) = delete;
    SandboxUnityAds& operator=(const SandboxUnityAds&) = delete;

    void Initialize(const std::string& gameId, bool testMode,
                    UnityAdsInitializationListener* listener) override;
    bool IsInitialized() const override { return initialized; }
    void Load(const std::string& placementId, UnityAdsLoadListener* listener) override;
    void Show(const std::string& placementId, UnityAdsShowListener* listener) override;
    void SetMetaData(const UnityMetaData& metaData) override;
    void SetBannerPosition(UnityBannerPosition position) override { bannerPosition = position; }
    void LoadBanner(const std::string& placementId, UnityBannerLoadOptions options) override;
    void ShowBanner(const std::string& placementId, UnityBannerShowOptions options) override;
    void HideBanner(bool destroy) override;

    // The last value sent for `category`.`key`, or "" when none was.
    std::string MetaDataValue(const std::string& category, const std::string& key) const;
    bool IsLoaded(const std::string& placementId) const;
    UnityBannerPosition BannerPosition() const { return bannerPosition; }
    const SandboxOptions& Options() const { return options; }

  private:
    bool Fills() const { return options.profile != AdsProfile::NoFill; }
    void Finish(const std::string& placementId, UnityAdsShowListener* listener,
                UnityAdsShowCompletionState state);

    SandboxScheduler scheduler;
    AdPresenter& presenter;
    SandboxOptions options;
    bool initialized = false;
    std::map<std::string, bool> loaded;
    std::map<std::string, std::string> metaData;  // "category.key" -> value
    UnityBannerPosition bannerPosition = UnityBannerPosition::BottomCenter;
    std::map<std::string, bool> bannerLoaded;
    std::string bannerOnScreen;  // placement id; empty when none
    std::function<void()> bannerHideCallback;
    bool videoOnScreen = false;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace engine
