// The ad manager in a small scene with scripted SDK fakes, a real preference store in a temporary
// folder and a wall clock that follows the virtual frame time. UI thread only.
#pragma once

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ads/ads_manager.h"
#include "app/ads/register_ads_components.h"
#include "app/core/app_core.h"
#include "engine/ads/recording_ad_presenter.h"
#include "engine/ads/sandbox_admob.h"
#include "engine/ads/sandbox_unity_ads.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/wall_clock.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/preference_store.h"
#include "tests/engine/ads/fakes/fake_admob_sdk.h"
#include "tests/engine/ads/fakes/fake_unity_ads_sdk.h"

namespace ads_testing {

using CoreV2::Ads::AdsManager;
using CoreV2::Ads::ShownBanner;
using engine::UnityAdsShowCompletionState;
using Level = engine::log::Level;

inline constexpr const char* kInterstitial = "Interstitial_Android";
inline constexpr const char* kRewarded = "Rewarded_Android";

class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("modshelf-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

inline nlohmann::json DefaultAdsFields() {
    return {{"type", "AdsManager"},
            {"popupDelay", 3.0},
            {"admobAppKeys", "admob_keys.json"},
            {"unityAdsId", "1234567"}};
}

struct AdsHarness {
    // `prefs`: entries stored before the scene is built (a previous run's choices). With
    // `sandbox`, the manager gets the sandbox networks of that profile and the headless presenter
    // instead of the fakes.
    explicit AdsHarness(nlohmann::json adsFields = DefaultAdsFields(),
                        const std::map<std::string, std::string>& prefs = {},
                        std::optional<engine::AdsProfile> sandbox = std::nullopt) {
        for (const auto& [key, value] : prefs)
            preferences->SetString(key, value);
        registry.Register<CoreV2::Core::AppCore>("AppCore");
        RegisterAdsComponents(registry);
        RegisterAdsAssets(assets);
        auto& core = scene.Instantiate(
            *engine::SceneTemplate::FromJson(
                // Inactive: the ad tests need only its first-run flag, not its start-up routine.
                "core.json",
                {{"name", "Core"}, {"active", false}, {"components", {{{"type", "AppCore"}}}}}),
            scene.Root());
        appCore = core.GetComponent<CoreV2::Core::AppCore>();
        container.Bind<CoreV2::Core::AppCore>(appCore);
        if (sandbox) {
            engine::SandboxOptions options;
            options.profile = *sandbox;
            presenter = std::make_unique<engine::RecordingAdPresenter>(loop);
            sandboxAdmob = std::make_unique<engine::SandboxAdMob>(loop, *presenter, options);
            sandboxUnity = std::make_unique<engine::SandboxUnityAds>(loop, *presenter, options);
            container.Bind<engine::AdMobSdk>(sandboxAdmob.get());
            container.Bind<engine::UnityAdsSdk>(sandboxUnity.get());
        } else {
            container.Bind<engine::AdMobSdk>(&admob);
            container.Bind<engine::UnityAdsSdk>(&unity);
        }
        container.Bind<engine::PreferenceStore>(preferences.get());
        container.Bind<engine::WallClock>(&wallClock);
        auto& node = scene.Instantiate(
            *engine::SceneTemplate::FromJson(
                "ads.json", {{"name", "Ads"}, {"components", nlohmann::json::array({adsFields})}}),
            scene.Root());
        ads = node.GetComponent<AdsManager>();
    }

    // The first frame: the manager starts up.
    void Start() { loop.RunFrame(); }
    // The AdMob initialisation completes and its posted steps run (the interstitial load is
    // posted twice over).
    void InitAdmob() {
        admob.CompleteInitialization();
        loop.RunFrames(2);
    }
    void Frames(int n) { loop.RunFrames(n); }
    void RunFor(double seconds) {
        double end = loop.Clock().Time() + seconds;
        while (loop.Clock().Time() < end - 1e-9)
            loop.RunFrame();
    }
    // Runs frames until `done` holds; false after `seconds` of frame time (no hang).
    template <class Pred>
    bool RunUntil(Pred done, double seconds) {
        double end = loop.Clock().Time() + seconds;
        while (!done()) {
            if (loop.Clock().Time() > end)
                return false;
            loop.RunFrame();
        }
        return true;
    }
    double Now() const { return loop.Clock().Time(); }
    // Moves the device's date-time without moving frame time.
    void ShiftClock(double seconds) { wallClock.Shift(std::chrono::duration<double>(seconds)); }

    // Both networks ready: the AdMob interstitial and rewarded loaded, Unity Ads initialised and
    // its placements loaded. Returns after the first frame and the initialisation.
    void StartWithEverythingLoaded() {
        Start();
        InitAdmob();
        interstitial = admob.interstitials.Fill();
        rewarded = admob.rewardeds.Fill();
        unity.FireInitialized();
        RunFor(1.1);  // the adapter's first loads
        unity.FireLoaded(kInterstitial);
        unity.FireLoaded(kRewarded);
    }

    std::string LastNpa(const std::vector<engine::AdRequest>& requests) const {
        return requests.empty() ? "(no request)" : requests.back().Extra("npa").value_or("(none)");
    }

    engine::log::CapturingSink logs;
    TempFolder folder;
    engine::FrameLoop loop;
    engine::WallClock wallClock{loop.Clock(),
                                engine::WallClock::TimePoint(std::chrono::hours(480000))};
    std::unique_ptr<engine::PreferenceStore> preferences =
        std::make_unique<engine::PreferenceStore>(folder.path / "preferences.json");
    engine::testing::FakeAdMobSdk admob{loop.Posts()};
    engine::testing::FakeUnityAdsSdk unity;
    std::unique_ptr<engine::RecordingAdPresenter> presenter;
    std::unique_ptr<engine::SandboxAdMob> sandboxAdmob;
    std::unique_ptr<engine::SandboxUnityAds> sandboxUnity;
    engine::ComponentRegistry registry;
    engine::AssetStore assets{"tests/app/ads/fixtures"};
    engine::DependencyContainer container;
    engine::Scene scene{loop, registry, assets, &container};
    CoreV2::Core::AppCore* appCore = nullptr;
    AdsManager* ads = nullptr;
    std::shared_ptr<engine::testing::FakeInterstitialAd> interstitial;
    std::shared_ptr<engine::testing::FakeRewardedAd> rewarded;
};

}  // namespace ads_testing
