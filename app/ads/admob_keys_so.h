// AdmobKeysSO: the data asset with the AdMob ad unit ids (assets/data/admob_keys.json). Immutable
// once loaded; any thread may read it.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class AssetStore;
}

namespace CoreV2::Ads {

// The file is one JSON object with a string for each id; a missing id is empty:
//   {"AppId": "...", "BannerId": "...", "InterstitialAdId": "...", "RewardedAdId": "...",
//    "NativeAdId": "...", "AppOpenAdId": "..."}
class AdmobKeysSO {
  public:
    AdmobKeysSO() = default;
    AdmobKeysSO(std::string appId, std::string bannerId, std::string interstitialAdId,
                std::string rewardedAdId, std::string nativeAdId, std::string appOpenAdId);

    const std::string& AppId() const { return appId; }
    const std::string& BannerId() const { return bannerId; }
    const std::string& InterstitialAdId() const { return interstitialAdId; }
    const std::string& RewardedAdId() const { return rewardedAdId; }
    const std::string& NativeAdId() const { return nativeAdId; }
    const std::string& AppOpenAdId() const { return appOpenAdId; }

    // Reads the asset from parsed JSON; throws engine::LoadError naming `source` and the key
    // when the content is not an object of strings.
    static std::shared_ptr<AdmobKeysSO> FromJson(const std::string& source,
                                                 const nlohmann::json& content);
    // Reads `path` (relative to the store's root); throws engine::LoadError.
    static std::shared_ptr<AdmobKeysSO> Load(engine::AssetStore& store, const std::string& path);

  private:
    std::string appId;
    std::string bannerId;
    std::string interstitialAdId;
    std::string rewardedAdId;
    std::string nativeAdId;
    std::string appOpenAdId;
};

// Lets authored fields of type std::shared_ptr<AdmobKeysSO> name the asset by path.
void RegisterAdmobKeysLoader(engine::AssetStore& store);

}  // namespace CoreV2::Ads
