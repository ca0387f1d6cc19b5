// Registers the ad components with the component registry. Start-up only, UI thread.
#pragma once

namespace engine {
class ComponentRegistry;
class AssetStore;
}  // namespace engine

// "AdsManager": authored fields popupDelay (seconds), admobAppKeys (asset path of an AdmobKeysSO,
// e.g. "data/admob_keys.json"), unityAdsId; injected AppCore, AdMobSdk, UnityAdsSdk,
// PreferenceStore and WallClock.
void RegisterAdsComponents(engine::ComponentRegistry& registry);

// Lets the asset store read AdmobKeysSO files; call before loading a scene that names one.
void RegisterAdsAssets(engine::AssetStore& store);
