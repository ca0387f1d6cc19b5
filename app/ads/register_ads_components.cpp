/*
 * Ties the ad manager's members to the names scene data uses for them, and passes the asset store
 * on to the loader registration for the AdMob keys.
 */
#include "app/ads/register_ads_components.h"

#include "app/ads/ads_manager.h"
#include "app/core/app_core.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/preference_store.h"

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    using CoreV2::Ads::AdsManager;
    // Field entries take authored values, while Inject entries also name the shared object to
    // supply, so "AppCore" must match the name that object is provided under.
    registry.Register<AdsManager>("AdsManager")
        .Field("popupDelay", &AdsManager::popupDelay)
        .Field("admobAppKeys", &AdsManager::admobAppKeys)
        .Field("unityAdsId", &AdsManager::unityAdsId)
        .Inject("appCore", &AdsManager::appCore, "AppCore")
        .Inject("admobSdk", &AdsManager::admobSdk, "AdMobSdk")
        .Inject("unityAdsSdk", &AdsManager::unityAdsSdk, "UnityAdsSdk")
        .Inject("preferenceStore", &AdsManager::preferenceStore, "PreferenceStore")
        .Inject("wallClock", &AdsManager::wallClock, "WallClock");
}

void RegisterAdsAssets(engine::AssetStore& store) {
    CoreV2::Ads::RegisterAdmobKeysLoader(store);
}
