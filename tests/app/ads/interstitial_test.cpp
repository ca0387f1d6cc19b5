/*
 * Covers when an interstitial may be shown, which network serves it and when the caller is called
 * back, then the start-up wait that ends without showing anything. Two kinds of time are at work:
 * the pacing interval follows the device clock, which tests shift at will, while posted work and
 * polls advance only with frames. An AdMob show is posted, so a test has to run a frame between
 * the request and any check or event on the ad.
 */
#include <gtest/gtest.h>

#include "tests/app/ads/ads_harness.h"

namespace ads_testing {
namespace {

struct InterstitialTest : ::testing::Test {
    InterstitialTest() { h.StartWithEverythingLoaded(); }
    // Restarts the pacing interval now and moves the device clock by `seconds` (frame time
    // stays), so the elapsed time is exactly `seconds`.
    void ElapseExactly(double seconds) {
        // Without this restart, the time already spent since start-up would be added to `seconds`.
        h.ads->InvokeAdsShown(true);
        h.ShiftClock(seconds);
    }
    AdsHarness h;
    int finished = 0;
    AdsManager::Callback Finish() {
        // Holds the fixture by pointer, so a callback left pending must not outlive the test.
        return [this] { ++finished; };
    }
};

// The limit is inclusive: 14.9 s is refused and 15.0 s passes. A negative time, from a clock set
// back, is refused as well.
TEST_F(InterstitialTest, PacingAllowsAnInterstitialFrom15SecondsOn) {
    struct Row {
        double elapsed;
        const char* log;
        bool shown;
    };
    // The seconds are written in plain decimal form, never with an exponent.
    const Row rows[] = {{14.9, "CTD: 14.9", false},
                        {15.0, "CTD: 15", true},
                        {-3600.0, "CTD: -3600", false},
                        {100000.0, "CTD: 100000", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.log);
        int showsBefore = h.interstitial->shows;
        finished = 0;
        ElapseExactly(row.elapsed);
        // Cleared so that the "CTD" line found below comes from this request and not an earlier
        // row.
        h.logs.Clear();
        h.ads->ShowAdmobInterstitial(Finish());
        EXPECT_TRUE(h.logs.Has(Level::Info, row.log));
        EXPECT_EQ(finished, row.shown ? 0 : 1);  // no ad: called back at once
        h.Frames(1);
        EXPECT_EQ(h.interstitial->shows - showsBefore, row.shown ? 1 : 0);
        if (row.shown) {
            h.interstitial->FireClosed();
            EXPECT_EQ(finished, 1);
            // The close has already asked for the next load; filling it gives the next row an ad
            // to show.
            h.interstitial = h.admob.interstitials.Fill();
        }
        // The rows share one harness, so each takes back its own shift: after -3600 the clock
        // moves forward 3600.
        h.ShiftClock(-row.elapsed);
    }
}

TEST_F(InterstitialTest, AClockSetBackHoldsInterstitialsUntilItPassesTheStoredTimeBy15s) {
    ElapseExactly(-3600.0);
    EXPECT_FALSE(h.ads->CheckTimeDelay());
    h.ShiftClock(3600.0 + 14.9);
    EXPECT_FALSE(h.ads->CheckTimeDelay());
    // With the interval restarted at T, the clock stood at T - 3600, then at T + 14.9, and now
    // reaches T + 15, the first moment allowed.
    h.ShiftClock(0.1);
    EXPECT_TRUE(h.ads->CheckTimeDelay());
}

// Start-up itself begins an interval. The fixture has run only a little over a second of it, so
// AdMob is held back, Unity Ads is not tried instead, and the caller still gets its callback.
TEST_F(InterstitialTest, TheFirst15SecondsAfterStartUpShowNothing) {
    h.ads->ShowAdmobInterstitial(Finish());
    EXPECT_EQ(finished, 1);
    h.Frames(1);
    EXPECT_EQ(h.interstitial->shows, 0);
    EXPECT_TRUE(h.unity.shows.empty());
}

TEST_F(InterstitialTest, AShownInterstitialRestartsTheIntervalAndLoadsTheNextAtItsClose) {
    ElapseExactly(15.0);
    h.ads->ShowAdmobInterstitial(Finish());
    EXPECT_EQ(h.interstitial->shows, 0);  // the show is posted
    h.Frames(1);
    EXPECT_EQ(h.interstitial->shows, 1);
    EXPECT_EQ(finished, 0);
    // Keeps the old ad alive for the checks below, since h.interstitial is replaced by the next
    // one.
    auto closed = h.interstitial;
    closed->FireClosed();
    EXPECT_EQ(finished, 1);
    // The next load starts at once, from the close handler, after the old ad is dropped.
    EXPECT_TRUE(closed->destroyed);
    EXPECT_EQ(closed->ListenerCount(), 0u);
    EXPECT_EQ(h.admob.interstitials.Pending(), 1u);
    h.interstitial = h.admob.interstitials.Fill();
    h.ShiftClock(14.0);
    h.ads->ShowAdmobInterstitial(Finish());
    // Refused at about 14 s, so the callback comes inside the call, before any frame.
    EXPECT_EQ(finished, 2);
    h.Frames(1);
    EXPECT_EQ(h.interstitial->shows, 0);
}

TEST_F(InterstitialTest, AdMobComesFirstEvenWithUnityAdsReady) {
    ElapseExactly(20.0);
    h.ads->ShowAdmobInterstitial(Finish());
    h.Frames(1);
    EXPECT_EQ(h.interstitial->shows, 1);
    EXPECT_TRUE(h.unity.shows.empty());
}

TEST_F(InterstitialTest, UnityAdsServesWhenAdMobHasNoneAndItsEndRestartsTheInterval) {
    for (auto state : {UnityAdsShowCompletionState::Skipped, UnityAdsShowCompletionState::Completed,
                       UnityAdsShowCompletionState::Undetermined}) {
        SCOPED_TRACE(std::string(engine::CompletionStateName(state)));
        // The AdMob ad stays held but cannot be shown, which sends the request on to Unity Ads.
        h.interstitial->canShow = false;
        finished = 0;
        ElapseExactly(15.0);
        h.ads->ShowAdmobInterstitial(Finish());
        // No frame is run here: unlike the AdMob show, this one is requested inside the call.
        ASSERT_FALSE(h.unity.shows.empty());
        EXPECT_EQ(h.unity.shows.back().placementId, kInterstitial);
        EXPECT_EQ(finished, 0);
        h.ShiftClock(5.0);
        h.unity.FireShowComplete(state);
        EXPECT_EQ(finished, 1);
        // The interval starts at the video's end, not at the request.
        h.ShiftClock(14.9);
        // Counted from the request, 5 + 14.9 = 19.9 s would already pass, so a refusal proves that
        // the count began at the end of the video.
        EXPECT_FALSE(h.ads->CheckTimeDelay());
        h.ShiftClock(0.1);
        EXPECT_TRUE(h.ads->CheckTimeDelay());
        h.unity.FireLoaded(kInterstitial);  // the adapter's reload
        // Takes back 5 + 14.9 + 0.1 s. The 15 s from ElapseExactly may stay, because the next pass
        // restarts the interval anyway.
        h.ShiftClock(-20.0);
    }
}

TEST_F(InterstitialTest, NeitherNetworkReadyCallsBackAtOnceWithoutRestartingTheInterval) {
    h.interstitial->canShow = false;
    h.unity.initialized = false;
    // 16 s gets past the pacing check, so the immediate callback can only come from having no ad.
    ElapseExactly(16.0);
    h.ads->ShowAdmobInterstitial(Finish());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(h.ads->CheckTimeDelay());
}

// The empty callback must neither replace the waiting one nor cause it to run early; it runs once,
// at the close.
TEST_F(InterstitialTest, AnEmptyCallbackLeavesThePendingOneToRunAtTheClose) {
    ElapseExactly(15.0);
    h.ads->ShowAdmobInterstitial(Finish());
    h.ads->ShowAdmobInterstitial({});
    h.Frames(1);
    h.interstitial->FireClosed();
    EXPECT_EQ(finished, 1);
}

TEST_F(InterstitialTest, AShowFailureCallsTheWaitingPageBackAtOnce) {
    ElapseExactly(15.0);
    h.ads->ShowAdmobInterstitial(Finish());
    h.Frames(1);
    h.interstitial->canShow = false;
    h.interstitial->FireFailed({0, "refused"});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(
        h.logs.Contains("interstitial ad failed to show with error : Code: 0, Message: refused"));
    EXPECT_TRUE(h.ads->CheckTimeDelay());  // nothing was shown: the interval goes on
}

TEST_F(InterstitialTest, AFailedLoadIsLoggedAndNotRetried) {
    // A harness of its own, because the fixture's first load has already been filled.
    AdsHarness fresh;
    fresh.Start();
    fresh.InitAdmob();
    fresh.admob.interstitials.Fail();
    EXPECT_TRUE(
        fresh.logs.Has(Level::Error,
                       "interstitial ad failed to load an ad with error : Code: 3, Message: "
                       "No fill., Domain: com.google.android.gms.ads"));
    fresh.RunFor(20.0);
    // After 20 s of frames the first request is still the only one, unlike the app-open ad, which
    // retries.
    EXPECT_EQ(fresh.admob.interstitials.All().size(), 1u);
    EXPECT_FALSE(fresh.ads->IsInterstitialLoaded());
}

// The start-up wait, as the loading page runs it (withShow false).
struct StartupWaitTest : ::testing::Test {
    // Waiting is left to each test, so that it can set the state of the networks first.
    StartupWaitTest() {
        h.Start();
        startTime = h.Now();
        h.InitAdmob();
    }
    void Wait() {
        h.ads->LoadAdmobInterstitial(false, [this] {
            ++finished;
            finishedAt = h.Now();
        });
    }
    AdsHarness h;
    double startTime = 0.0;
    int finished = 0;
    double finishedAt = -1.0;
};

TEST_F(StartupWaitTest, EndsAtThePollThatFindsTheAdMobInterstitialWithoutAnAdOrANewInterval) {
    Wait();
    EXPECT_EQ(finished, 0);
    h.RunFor(0.5);
    EXPECT_EQ(finished, 0);
    auto ad = h.admob.interstitials.Fill();
    // The fill itself does not call back; the next poll has to notice the ad, within 0.2 s here.
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 0.2));
    EXPECT_FALSE(h.appCore->IsFirstAdRun());
    h.Frames(2);
    EXPECT_EQ(ad->shows, 0);
    // The interval still counts from start-up.
    h.ShiftClock(15.01 - (h.Now() - startTime));
    EXPECT_TRUE(h.ads->CheckTimeDelay());
}

TEST_F(StartupWaitTest, EndsInTheUnityPhaseWhenOnlyUnityAdsIsReadyAndRestartsTheInterval) {
    h.admob.interstitials.Fail();
    h.unity.FireInitialized();
    Wait();
    h.RunFor(1.1);
    h.unity.FireLoaded(kInterstitial);
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 10.0));
    // The AdMob phase ran out first: about popupDelay.
    EXPECT_GT(finishedAt - startTime, 3.0);
    // Unity Ads is ready after about 1.1 s, yet the wait must first use up the 3 s AdMob phase;
    // the upper bound leaves room for polls that end on frame boundaries.
    EXPECT_LT(finishedAt - startTime, 3.6);
    EXPECT_FALSE(h.appCore->IsFirstAdRun());
    EXPECT_TRUE(h.unity.shows.empty());
    h.ShiftClock(14.9);
    // Counted from start-up this would be more than 17.9 s and pass, so the refusal shows that the
    // interval restarted when the wait ended.
    EXPECT_FALSE(h.ads->CheckTimeDelay());
}

TEST_F(StartupWaitTest, WithNeitherReadyEachPhaseGivesUpAtItsThirtyFirstPoll) {
    // An interstitial that is held but never showable makes every AdMob poll visible.
    auto ad = h.admob.interstitials.Fill();
    ad->canShow = false;
    // Both counters are zeroed just before the wait, so that queries made during set-up are not
    // taken for polls.
    ad->canShowCalls = 0;
    h.unity.isInitializedCalls = 0;
    Wait();
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 10.0));
    EXPECT_EQ(ad->canShowCalls, 31);
    EXPECT_EQ(h.unity.isInitializedCalls, 31);
    double total = finishedAt - startTime;
    EXPECT_GT(total, 6.0);  // about twice popupDelay, the loading page's timer
    EXPECT_LT(total, 7.2);
    EXPECT_FALSE(h.appCore->IsFirstAdRun());
    h.Frames(30);
    // Thirty more frames show that the ended wait does not call back again.
    EXPECT_EQ(finished, 1);

    // Once ended, a later wait calls back inside the call.
    h.ads->LoadAdmobInterstitial(false, [this] { ++finished; });
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace ads_testing
