/*
 * Runs one test that drives simulated Unity Ads and AdMob SDKs, both resolved from a container
 * that DesktopAds has filled, with no scene attached. Time passes only through RunFrames on the
 * shared frame loop, so each step that reports back later is followed by enough frames for its
 * callbacks. The order is initialize, load, show, and the test stops early if either load has not
 * arrived.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/app/desktop_ads.h"
#include "engine/ads/admob_sdk.h"
#include "engine/ads/unity_ads_sdk.h"
#include "engine/di/dependency_container.h"
#include "engine/loop/frame_loop.h"

namespace desktop {
namespace {

// Hears what Unity Ads reports about its loads and shows.
struct UnityListener : engine::UnityAdsInitializationListener,
                       engine::UnityAdsLoadListener,
                       engine::UnityAdsShowListener {
    bool loaded = false;
    // Empty until a show completes, so comparing it with Skipped also fails when no completion was
    // reported at all.
    std::optional<engine::UnityAdsShowCompletionState> completed;

    void OnInitializationComplete() override {}
    void OnInitializationFailed(engine::UnityAdsInitializationError, const std::string&) override {}
    void OnUnityAdsAdLoaded(const std::string&) override { loaded = true; }
    void OnUnityAdsFailedToLoad(const std::string&, engine::UnityAdsLoadError,
                                const std::string&) override {}
    void OnUnityAdsShowFailure(const std::string&, engine::UnityAdsShowError,
                               const std::string&) override {}
    void OnUnityAdsShowStart(const std::string&) override {}
    void OnUnityAdsShowClick(const std::string&) override {}
    void OnUnityAdsShowComplete(const std::string&,
                                engine::UnityAdsShowCompletionState state) override {
        completed = state;
    }
};

// An ad shown before the scene can draw it ends at once, and no reward comes of it: neither a
// Unity Ads video (which would count as completed) nor an AdMob rewarded ad.
TEST(DesktopAdsTest, AdShownBeforeTheSceneIsAttachedEndsWithoutReward) {
    engine::FrameLoop loop;
    DesktopAds ads(loop, engine::AdsProfile::Fill);
    engine::DependencyContainer container;
    ads.BindInto(container);
    auto* unity = container.Resolve<engine::UnityAdsSdk>();
    auto* admob = container.Resolve<engine::AdMobSdk>();
    ASSERT_NE(unity, nullptr);
    ASSERT_NE(admob, nullptr);

    UnityListener listener;
    // The one listener object serves as initialization, load and show listener in turn. It is a
    // raw pointer, so it has to outlive the frames run below.
    unity->Initialize("1234567", true, &listener);
    loop.RunFrames(30);
    unity->Load("Rewarded_Android", &listener);
    // Filled by the load callback during the frames below and kept in this scope, so the ad stays
    // alive while it is shown and closed.
    std::shared_ptr<engine::RewardedAd> rewarded;
    admob->LoadRewarded("unit", engine::AdRequest(),
                        [&](std::shared_ptr<engine::RewardedAd> ad,
                            std::optional<engine::AdError>) { rewarded = std::move(ad); });
    loop.RunFrames(60);
    ASSERT_TRUE(listener.loaded);
    ASSERT_NE(rewarded, nullptr);

    unity->Show("Rewarded_Android", &listener);
    bool rewardEarned = false;
    bool closed = false;
    rewarded->FullScreenContentClosed().Add([&] { closed = true; });
    rewarded->Show([&](const engine::Reward&) { rewardEarned = true; });
    loop.RunFrames(400);  // longer than any countdown

    // A Completed state here would be the case that earns a reward.
    EXPECT_EQ(listener.completed, engine::UnityAdsShowCompletionState::Skipped);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewardEarned);
}

}  // namespace
}  // namespace desktop
