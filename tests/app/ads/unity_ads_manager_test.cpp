/*
 * Drives one UnityAdsManager with a fake SDK and a frame loop stepped by hand, and checks which
 * SDK calls it makes and which completion state reaches the caller. The adapter hands itself to
 * the SDK as listener, so the fake's Fire methods play the SDK's events back into it. A show
 * reaches the SDK only after initialisation and a loaded event, which Ready brings about together
 * with the delayed loads. Show callbacks write into calls, while the fake keeps lists of the
 * loads, shows and banner requests it received.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ads/unity_ads_manager.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "tests/engine/ads/fakes/fake_unity_ads_sdk.h"

namespace {

using engine::UnityAdsShowCompletionState;
using State = UnityAdsShowCompletionState;

struct UnityAdsManagerTest : ::testing::Test {
    engine::log::CapturingSink logs;
    engine::FrameLoop loop;
    engine::testing::FakeUnityAdsSdk sdk;
    // Must stay below loop and sdk: its initialiser uses both, and members are destroyed in
    // reverse order, so the adapter goes first.
    UnityAdsManager adapter{sdk, loop.Jobs(), "1234567", false};
    std::vector<std::string> calls;

    // Each call of the returned callback adds one entry, such as "a Completed". It holds a pointer
    // to the fixture and its own copy of the name.
    UnityAdsManager::ShowCallback Record(std::string who) {
        return [this, who](State s) {
            calls.push_back(who + " " + std::string(engine::CompletionStateName(s)));
        };
    }
    // At 60 frames a second, 61 frames pass the one-second delay of the loads. One loaded event is
    // enough, since both placements share the readiness flag.
    void Ready() {
        sdk.FireInitialized();
        loop.RunFrames(61);
        sdk.FireLoaded("Interstitial_Android");
    }
};

TEST_F(UnityAdsManagerTest, InitialisesAndLoadsBothPlacementsOneSecondLater) {
    EXPECT_EQ(sdk.gameId, "1234567");
    EXPECT_FALSE(sdk.testMode);
    EXPECT_EQ(sdk.initListener, &adapter);
    loop.RunFrames(59);  // 59/60 s
    EXPECT_TRUE(sdk.loads.empty());
    loop.RunFrames(3);
    ASSERT_EQ(sdk.loads.size(), 2u);
    EXPECT_EQ(sdk.loads[0].placementId, "Interstitial_Android");
    EXPECT_EQ(sdk.loads[1].placementId, "Rewarded_Android");
    EXPECT_EQ(sdk.loads[0].listener, &adapter);
}

TEST_F(UnityAdsManagerTest, OneReadinessFlagServesBothPlacementsOnlyOnceInitialised) {
    loop.RunFrames(61);
    sdk.FireLoaded("Interstitial_Android");
    // The loaded event alone sets this flag; IsVideoAdReady also asks for initialisation, so the
    // two events may come in either order.
    EXPECT_TRUE(adapter.IsAdsReady());
    EXPECT_FALSE(adapter.IsVideoAdReady("Interstitial_Android"));  // not initialised
    sdk.FireInitialized();
    EXPECT_TRUE(adapter.IsVideoAdReady("Interstitial_Android"));
    EXPECT_TRUE(adapter.IsVideoAdReady("Rewarded_Android"));
    adapter.ShowUnityAd("Rewarded_Android", Record("a"));
    ASSERT_EQ(sdk.shows.size(), 1u);
    EXPECT_EQ(sdk.shows[0].placementId, "Rewarded_Android");
    // The SDK cannot show the unloaded placement: the caller hears Completed.
    sdk.FireShowFailure();
    EXPECT_EQ(calls, (std::vector<std::string>{"a Completed"}));
    EXPECT_FALSE(adapter.IsAdsReady());
    EXPECT_EQ(sdk.loads.size(), 2u);  // no reload after a failed show
}

TEST_F(UnityAdsManagerTest, ShowWhileNotReadyCompletesBeforeReturning) {
    adapter.ShowUnityAd("Interstitial_Android", Record("a"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a Completed"}));
    EXPECT_TRUE(sdk.shows.empty());
    adapter.ShowUnityAd("Interstitial_Android", {});  // an empty callback is allowed
    sdk.FireInitialized();
    loop.RunFrames(61);
    sdk.FireLoaded("Rewarded_Android");
    // This show is ready and completes later with no callback to call. The test passes as long as
    // nothing throws, as calling an empty std::function would.
    adapter.ShowUnityAd("Interstitial_Android", {});
    sdk.FireShowComplete(State::Completed);
}

TEST_F(UnityAdsManagerTest, ACompletedShowReloadsItsPlacementAndPassesTheStateOn) {
    for (State state : {State::Completed, State::Skipped, State::Undetermined}) {
        Ready();
        calls.clear();
        // Taken after Ready, whose first round also brings the two delayed loads, so that only the
        // reload is measured.
        std::size_t loadsBefore = sdk.loads.size();
        adapter.ShowUnityAd("Interstitial_Android", Record("a"));
        sdk.FireShowComplete(state);
        EXPECT_EQ(
            calls,
            (std::vector<std::string>{"a " + std::string(engine::CompletionStateName(state))}));
        ASSERT_EQ(sdk.loads.size(), loadsBefore + 1);
        EXPECT_EQ(sdk.loads.back().placementId, "Interstitial_Android");
        // Asking for the reload does not make the adapter ready; a new loaded event must come
        // first, hence Ready in each round.
        EXPECT_FALSE(adapter.IsVideoAdReady("Interstitial_Android"));
    }
}

TEST_F(UnityAdsManagerTest, ASecondShowDropsTheFirstCallback) {
    Ready();
    adapter.ShowUnityAd("Interstitial_Android", Record("first"));
    adapter.ShowUnityAd("Rewarded_Android", Record("second"));
    sdk.FireShowComplete(State::Completed);
    sdk.FireShowComplete(State::Completed);  // a second completion finds no callback
    EXPECT_EQ(calls, (std::vector<std::string>{"second Completed"}));
}

TEST_F(UnityAdsManagerTest, FailedLoadsOfTheTwoPlacementsAreRetriedAtOnce) {
    loop.RunFrames(61);
    sdk.FireLoadFailed("Interstitial_Android");
    sdk.FireLoadFailed("Rewarded_Android");
    // Loaded by the test itself with the adapter as listener. Its count stays 1 after the failure,
    // whereas the adapter's own placements reach 2: the delayed load and one retry.
    sdk.Load("Other", &adapter);
    sdk.FireLoadFailed("Other");
    EXPECT_EQ(sdk.LoadCount("Interstitial_Android"), 2);
    EXPECT_EQ(sdk.LoadCount("Rewarded_Android"), 2);
    EXPECT_EQ(sdk.LoadCount("Other"), 1);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(UnityAdsManagerTest, BannerLoadsAfreshOnEveryShowAndHidesWithoutDestroying) {
    adapter.ShowBanner();
    ASSERT_EQ(sdk.bannerLoads.size(), 1u);
    EXPECT_EQ(sdk.bannerLoads[0].placementId, "Banner_Android");
    EXPECT_EQ(sdk.bannerPositions.back(), engine::UnityBannerPosition::BottomCenter);
    // The test calls the stored callback as the SDK would; the banner is shown from there, not
    // from ShowBanner itself.
    sdk.bannerLoads[0].options.loadCallback();
    EXPECT_EQ(sdk.bannerShows, (std::vector<std::string>{"Banner_Android"}));
    adapter.HideBanner();
    EXPECT_EQ(sdk.bannerHides, (std::vector<bool>{false}));
    adapter.ShowBanner();
    ASSERT_EQ(sdk.bannerLoads.size(), 2u);
    sdk.bannerLoads[1].options.errorCallback("no fill");
    EXPECT_TRUE(logs.Has(engine::log::Level::Warning, "->>>> OnLoadBannerFail reason : no fill"));
    // Still the one show from the first load: a failed load logs a warning and shows nothing.
    EXPECT_EQ(sdk.bannerShows.size(), 1u);
}

}  // namespace
