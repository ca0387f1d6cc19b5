/*
 * Runs the ads manager against simulated networks picked by an AdsProfile and checks what callers
 * and the presenter see as time passes. Each test builds its own AdsHarness, calls Start and then
 * moves time on with RunFor, RunUntil or Frames; only the app state changes are sent in by hand.
 * Requests go in through h.ads, and outcomes are read from callback counters and from h.presenter,
 * which tells what is on screen.
 */
#include <gtest/gtest.h>

#include "tests/app/ads/ads_harness.h"

namespace ads_testing {
namespace {

enum class Outcome { Result, Failure, Nothing };

// The manager against the sandbox networks, as a headless run of the app sees it: when the
// start-up wait ends and what one combined rewarded flow reports, for each --ads profile.
TEST(SandboxRunTest, EachProfileEndsTheStartUpWaitAndTheRewardedFlowAsExpected) {
    // The two bounds are seconds counted from the end of Start, a window so that the exact frame
    // of the callback does not matter.
    struct Row {
        engine::AdsProfile profile;
        double waitEndsAfterMin;
        double waitEndsAfterMax;
        Outcome rewarded;
        int adsShown;
    };
    const Row rows[] = {
        {engine::AdsProfile::Fill, 0.5, 1.2, Outcome::Result, 1},
        {engine::AdsProfile::NoFill, 6.0, 7.2, Outcome::Failure, 0},
        {engine::AdsProfile::AdmobFail, 3.0, 3.7, Outcome::Result, 1},
        {engine::AdsProfile::RewardedShowFail, 0.5, 1.2, Outcome::Nothing, 0},
        {engine::AdsProfile::Slow, 6.0, 7.2, Outcome::Failure, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(engine::AdsProfileName(row.profile)));
        AdsHarness h(DefaultAdsFields(), {}, row.profile);
        h.Start();
        double start = h.Now();
        // Negative means the callback has not run yet; RunUntil below waits for the value to leave
        // that state. If it does not within 10 s, the ASSERT ends the whole test, so later
        // profiles are not tried.
        double endedAt = -1.0;
        h.ads->LoadAdmobInterstitial(false, [&] { endedAt = h.Now(); });
        ASSERT_TRUE(h.RunUntil([&] { return endedAt >= 0.0; }, 10.0));
        EXPECT_GE(endedAt - start, row.waitEndsAfterMin);
        EXPECT_LE(endedAt - start, row.waitEndsAfterMax);
        EXPECT_FALSE(h.appCore->IsFirstAdRun());

        int results = 0;
        int failures = 0;
        h.ads->ShowRewardedAdsCombined([&] { ++results; }, [&] { ++failures; });
        h.RunFor(8.0);  // countdown 5 s, then the headless user closes
        // The count keeps ads that have already closed: for Fill it is 1 while nothing is on
        // screen any more.
        EXPECT_EQ(h.presenter->FullScreenCount(), row.adsShown);
        EXPECT_FALSE(h.presenter->IsFullScreenShown());
        EXPECT_EQ(results, row.rewarded == Outcome::Result ? 1 : 0);
        EXPECT_EQ(failures, row.rewarded == Outcome::Failure ? 1 : 0);
    }
}

TEST(SandboxRunTest, ARewardedShowFailureSendsTheNextTryToUnityAds) {
    AdsHarness h(DefaultAdsFields(), {}, engine::AdsProfile::RewardedShowFail);
    h.Start();
    h.RunFor(2.0);
    int results = 0;
    h.ads->ShowRewardedAdsCombined([&] { ++results; }, {});
    h.RunFor(1.0);
    // The first try ends without a result, like the Nothing row above, and leaves the manager set
    // to pass AdMob over on the next call.
    EXPECT_EQ(results, 0);
    // Unity Ads' rewarded video fails too; the adapter reports that as completed.
    h.ads->ShowRewardedAdsCombined([&] { ++results; }, {});
    h.RunFor(1.0);
    EXPECT_EQ(results, 1);
}

TEST(SandboxRunTest, AnInterstitialAfter15SecondsPlaysAndCallsBackAtItsClose) {
    AdsHarness h(DefaultAdsFields(), {}, engine::AdsProfile::Fill);
    h.Start();
    h.RunFor(15.0);
    int finished = 0;
    h.ads->ShowAdmobInterstitial([&] { ++finished; });
    h.Frames(2);
    ASSERT_TRUE(h.presenter->FullScreen());
    EXPECT_EQ(h.presenter->FullScreen()->kind, engine::FullScreenAdKind::Interstitial);
    EXPECT_EQ(h.presenter->FullScreen()->adUnitId, "interstitial-unit");
    // The ad is on screen but its caller has heard nothing yet: the callback waits for the close.
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 5.0));
    // The next interstitial is loaded at once; within 15 s none is shown.
    h.RunFor(1.0);
    EXPECT_TRUE(h.ads->IsInterstitialLoaded());
    h.ads->ShowAdmobInterstitial([&] { ++finished; });
    // No frame runs after the refused show, so the callback came inside the call itself and the
    // caller is not left waiting.
    EXPECT_EQ(finished, 2);
}

TEST(SandboxRunTest, ReturningToTheForegroundShowsTheAppOpenAd) {
    AdsHarness h(DefaultAdsFields(), {}, engine::AdsProfile::Fill);
    int loaded = 0;
    // Subscribed before Start so that the first load is counted as well.
    h.ads->OnOpenAdLoadedOnStart().Add([&] { ++loaded; });
    h.Start();
    h.RunFor(1.0);
    EXPECT_EQ(loaded, 1);
    h.sandboxAdmob->NotifyAppState(engine::AppState::Background);
    h.sandboxAdmob->NotifyAppState(engine::AppState::Foreground);
    h.Frames(1);
    ASSERT_TRUE(h.presenter->FullScreen());
    EXPECT_EQ(h.presenter->FullScreen()->kind, engine::FullScreenAdKind::AppOpen);
    ASSERT_TRUE(h.RunUntil([&] { return !h.presenter->IsFullScreenShown(); }, 5.0));
    // Closed: the next app-open ad loads at once.
    h.RunFor(1.0);
    EXPECT_EQ(loaded, 2);
}

TEST(SandboxRunTest, TheBannerShowsAndHidesThroughThePresenter) {
    AdsHarness h(DefaultAdsFields(), {}, engine::AdsProfile::Fill);
    h.Start();
    h.ads->ShowBannerAd();
    h.RunFor(1.0);
    EXPECT_TRUE(h.presenter->IsBannerShown(engine::AdNetwork::AdMob));
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::AdMob);
    h.ads->HideBannerAd();
    // No frame runs between these calls and checks: hiding and showing again act at once, while
    // the first show was given a second to load.
    EXPECT_FALSE(h.presenter->IsBannerShown(engine::AdNetwork::AdMob));
    h.ads->ShowBannerAd();
    EXPECT_TRUE(h.presenter->IsBannerShown(engine::AdNetwork::AdMob));
}

}  // namespace
}  // namespace ads_testing
