/*
 * Turns a JSON file of AdMob ids into a shared AdmobKeysSO. Load resolves the path through the
 * asset store, parses the file and hands the result to FromJson, which checks it and builds the
 * object. RegisterAdmobKeysLoader makes Load the store's loader for this type. A file that cannot
 * be opened, parsed or validated ends in an engine::LoadError.
 */
#include "app/ads/admob_keys_so.h"

#include <fstream>

#include "engine/scene/asset_store.h"
#include "engine/scene/load_error.h"

namespace CoreV2::Ads {

AdmobKeysSO::AdmobKeysSO(std::string app, std::string banner, std::string interstitial,
                         std::string rewarded, std::string native, std::string appOpen)
    : appId(std::move(app)),
      bannerId(std::move(banner)),
      interstitialAdId(std::move(interstitial)),
      rewardedAdId(std::move(rewarded)),
      nativeAdId(std::move(native)),
      appOpenAdId(std::move(appOpen)) {}

std::shared_ptr<AdmobKeysSO> AdmobKeysSO::FromJson(const std::string& source,
                                                   const nlohmann::json& content) {
    if (!content.is_object())
        throw engine::LoadError(source + ": expected an object of ad unit ids");
    auto read = [&](const char* key) -> std::string {
        auto it = content.find(key);
        // An explicit null counts as a missing key: {} and {"BannerId": null} both give an empty
        // BannerId.
        if (it == content.end() || it->is_null())
            return {};
        if (!it->is_string())
            throw engine::LoadError(source + ": key '" + key + "': expected a string");
        return it->get<std::string>();
    };
    return std::make_shared<AdmobKeysSO>(read("AppId"), read("BannerId"), read("InterstitialAdId"),
                                         read("RewardedAdId"), read("NativeAdId"),
                                         read("AppOpenAdId"));
}

std::shared_ptr<AdmobKeysSO> AdmobKeysSO::Load(engine::AssetStore& store, const std::string& path) {
    std::ifstream in(store.Resolve(path));
    if (!in)
        throw engine::LoadError(path + ": cannot open the file");
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        // Translated so that a caller has one exception type to catch, with the file's path in
        // front of the parser's message.
        throw engine::LoadError(path + ": not valid JSON: " + e.what());
    }
    return FromJson(path, parsed);
}

void RegisterAdmobKeysLoader(engine::AssetStore& store) {
    store.RegisterLoader<AdmobKeysSO>(&AdmobKeysSO::Load);
}

}  // namespace CoreV2::Ads
