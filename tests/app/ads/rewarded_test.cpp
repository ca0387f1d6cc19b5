#include <gtest/gtest.h>

#include "tests/app/ads/ads_harness.h"

namespace ads_testing {
namespace {

// The combined rewarded flow as the watch-ad popup uses it: what each outcome calls back.
struct RewardedTest : ::testing::Test {
    RewardedTest() { h.StartWithEverythingLoaded(); }
    void Combined() {
        h.ads->ShowRewardedAdsCombined([this] { ++results; }, [this] { ++failures; });
    }
    AdsHarness h;
    int results = 0;
    int failures = 0;
};

TEST(RewardedOutcomesTest, OutcomesOfEachNetworkSeenFromTheManager) {
    enum class Network { AdMob, Unity, None };
    struct Row {
        const char* name;
        Network network;
        std::function<void(AdsHarness&)> play;
        int results;
        int failures;
        bool intervalRestarted;
    };
    const Row rows[] = {
        {"AdMob watched and earned", Network::AdMob,
         [](AdsHarness& h) {
             h.rewarded->FireReward();
             h.rewarded->FireClosed();
         },
         1, 0, true},
        {"AdMob closed before the reward", Network::AdMob,
         [](AdsHarness& h) { h.rewarded->FireClosed(); }, 0, 0, false},
        {"AdMob failed to show", Network::AdMob, [](AdsHarness& h) { h.rewarded->FireFailed(); }, 0,
         0, false},
        {"Unity completed", Network::Unity,
         [](AdsHarness& h) { h.unity.FireShowComplete(UnityAdsShowCompletionState::Completed); }, 1,
         0, true},
        {"Unity skipped", Network::Unity,
         [](AdsHarness& h) { h.unity.FireShowComplete(UnityAdsShowCompletionState::Skipped); }, 0,
         1, false},
        {"Unity undetermined", Network::Unity,
         [](AdsHarness& h) { h.unity.FireShowComplete(UnityAdsShowCompletionState::Undetermined); },
         0, 1, false},
        {"Unity failed to show", Network::Unity, [](AdsHarness& h) { h.unity.FireShowFailure(); },
         1, 0, true},
        {"neither ready", Network::None, [](AdsHarness&) {}, 0, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdsHarness h;
        h.StartWithEverythingLoaded();
        if (row.network != Network::AdMob)
            h.rewarded->canShow = false;
        if (row.network == Network::None)
            h.unity.initialized = false;
        int results = 0;
        int failures = 0;
        // Within 15 s of start-up: rewarded ads do not wait for the interstitial interval.
        h.ShiftClock(10.0);
        h.ads->ShowRewardedAdsCombined([&] { ++results; }, [&] { ++failures; });
        if (row.network == Network::None) {
            EXPECT_EQ(failures, 1);  // before the call returned
        }
        h.Frames(1);
        if (row.network == Network::AdMob) {
            EXPECT_EQ(h.rewarded->shows, 1);
            EXPECT_TRUE(h.unity.shows.empty());
        } else if (row.network == Network::Unity) {
            ASSERT_EQ(h.unity.shows.size(), 1u);
            EXPECT_EQ(h.unity.shows[0].placementId, kRewarded);
        }
        row.play(h);
        h.Frames(1);
        EXPECT_EQ(results, row.results);
        EXPECT_EQ(failures, row.failures);
        // The interval restarts only with a success.
        h.ShiftClock(5.0);
        EXPECT_EQ(h.ads->CheckTimeDelay(), !row.intervalRestarted);
    }
}

TEST_F(RewardedTest, AClosedAdMobAdIsReplacedByANewLoad) {
    Combined();
    h.Frames(1);
    auto shown = h.rewarded;
    shown->FireClosed();
    EXPECT_EQ(h.admob.rewardeds.Pending(), 0u);  // the reload is posted
    h.Frames(1);
    EXPECT_TRUE(shown->destroyed);
    EXPECT_EQ(shown->ListenerCount(), 0u);
    EXPECT_EQ(h.admob.rewardeds.Pending(), 1u);
}

TEST_F(RewardedTest, AfterAnAdMobShowFailureTheFlowSkipsAdMobUntilTheNextLoad) {
    Combined();
    h.Frames(1);
    h.rewarded->FireFailed();
    ASSERT_TRUE(h.rewarded->CanShowAd());  // even if the SDK still offers it
    Combined();
    h.Frames(1);
    EXPECT_EQ(h.rewarded->shows, 1);
    ASSERT_EQ(h.unity.shows.size(), 1u);
    h.unity.FireShowComplete(UnityAdsShowCompletionState::Completed);
    EXPECT_EQ(results, 1);

    // A later call with Unity Ads not ready fails at once.
    h.unity.initialized = false;
    Combined();
    EXPECT_EQ(failures, 1);
}

TEST_F(RewardedTest, AnEmptyFailureCallbackLeavesTheEarlierOnePending) {
    Combined();  // AdMob: its failure callback stays pending when the show fails
    h.Frames(1);
    h.rewarded->FireFailed();
    h.unity.initialized = false;
    int laterResults = 0;
    h.ads->ShowRewardedAdsCombined([&] { ++laterResults; }, {});
    EXPECT_EQ(failures, 1);  // the earlier caller's, once
    h.ads->ShowRewardedAdsCombined({}, {});
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(laterResults, 0);
}

TEST_F(RewardedTest, AFailureCallbackThatAsksForAnotherVideoKeepsTheNewCallbacks) {
    // Unity Ads only: the skipped video's failure callback asks for another video at once, while
    // the adapter still counts itself ready.
    h.rewarded->canShow = false;
    int retryFailures = 0;
    h.ads->ShowRewardedAdsCombined({}, [&] {
        ++failures;
        h.ads->ShowRewardedAdsCombined({}, [&] { ++retryFailures; });
    });
    ASSERT_EQ(h.unity.shows.size(), 1u);
    h.unity.FireShowComplete(UnityAdsShowCompletionState::Skipped);
    EXPECT_EQ(failures, 1);
    ASSERT_EQ(h.unity.shows.size(), 2u);
    h.unity.FireShowComplete(UnityAdsShowCompletionState::Skipped);
    EXPECT_EQ(retryFailures, 1);
    EXPECT_EQ(failures, 1);
}

TEST_F(RewardedTest, ClosingARewardedAdRunsAPendingInterstitialCallback) {
    int interstitialDone = 0;
    h.interstitial->canShow = false;
    h.unity.initialized = false;
    h.ShiftClock(20.0);
    // An AdMob interstitial whose show was posted and never closed leaves its callback pending.
    h.interstitial->canShow = true;
    h.ads->ShowAdmobInterstitial([&] { ++interstitialDone; });
    h.Frames(1);
    Combined();
    h.Frames(1);
    h.rewarded->FireClosed();
    EXPECT_EQ(interstitialDone, 1);
}

}  // namespace
}  // namespace ads_testing
