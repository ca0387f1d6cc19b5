#include <gtest/gtest.h>

#include "app/ads/appopen_ad.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "tests/engine/ads/fakes/fake_admob_sdk.h"

namespace {

using engine::log::Level;

struct AppopenAdTest : ::testing::Test {
    engine::log::CapturingSink logs;
    engine::FrameLoop loop;
    engine::testing::FakeAdMobSdk sdk{loop.Posts()};
    engine::Signal<> loadedEvent;
    int raised = 0;
    std::unique_ptr<AppopenAd> ad;

    void Make(const std::string& id = "appopen-unit") {
        loadedEvent.Add([this] { ++raised; });
        ad = std::make_unique<AppopenAd>(sdk, loop.Jobs(), id, &loadedEvent);
    }
    // Frame seconds from now until the next load is asked for; -1 when none within `limit`.
    double SecondsToNextLoad(double limit = 100.0) {
        std::size_t before = sdk.appOpens.All().size();
        double start = loop.Clock().Time();
        while (sdk.appOpens.All().size() == before) {
            if (loop.Clock().Time() - start > limit)
                return -1.0;
            loop.RunFrame();
        }
        return loop.Clock().Time() - start;
    }
};

TEST_F(AppopenAdTest, FailedLoadsRetryAfterDoublingDelaysUpTo64Seconds) {
    Make();
    EXPECT_EQ(sdk.appOpens.All().size(), 1u);
    EXPECT_TRUE(logs.Has(Level::Info, "Loading app open ad."));
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (double delay : expected) {
        SCOPED_TRACE(delay);
        sdk.appOpens.Fail({3, "No fill."});
        double waited = SecondsToNextLoad();
        // The job starts in the next frame and its wait ends on a frame boundary.
        EXPECT_GE(waited, delay - 1e-6);  // frame times are sums of steps
        EXPECT_LE(waited, delay + 3.0 / 60.0);
    }
    EXPECT_EQ(logs.Count(Level::Warning, "App open ad failed to load an ad with error : No fill."),
              7);
    EXPECT_EQ(AppopenAd::RetryDelay(1), 2.0f);
    EXPECT_EQ(AppopenAd::RetryDelay(100), 64.0f);
}

TEST_F(AppopenAdTest, ALoadKeepsTheCounterAndOnlyAClosedAdResetsIt) {
    Make();
    sdk.appOpens.Fail();
    SecondsToNextLoad();
    sdk.appOpens.Fail();
    SecondsToNextLoad();
    auto loaded = sdk.appOpens.Fill();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(logs.Has(Level::Info, "App open ad loaded with response : fake-response"));
    EXPECT_EQ(ad->RetryAttempt(), 2);

    // A show failure is the third counted failure: 8 s; the same ad stays held meanwhile.
    ad->ShowAd();
    EXPECT_EQ(loaded->shows, 1);
    loaded->FireFailed({0, "refused"});
    EXPECT_TRUE(logs.Has(Level::Warning,
                         "App open ad failed to open full screen content with error : refused"));
    EXPECT_TRUE(ad->IsAdHeld());
    double waited = SecondsToNextLoad();
    EXPECT_GE(waited, 8.0);
    EXPECT_LE(waited, 8.0 + 3.0 / 60.0);
    EXPECT_TRUE(loaded->destroyed);  // the new load destroys the held ad first
    EXPECT_TRUE(logs.Has(Level::Info, "Destroying app open ad."));

    // After a close the next load comes at once, with the counter at 0.
    auto second = sdk.appOpens.Fill();
    ad->ShowAd();
    second->FireClosed();
    EXPECT_TRUE(logs.Has(Level::Info, "App open ad full screen content present."));
    EXPECT_TRUE(logs.Has(Level::Info, "{ResponseId: fake-response, Adapter: FakeAdapter}"));
    EXPECT_EQ(ad->RetryAttempt(), 0);
    EXPECT_EQ(sdk.appOpens.All().size(), 4u);  // deferred to a later frame
    waited = SecondsToNextLoad();
    EXPECT_LE(waited, 3.0 / 60.0);
    sdk.appOpens.Fail();
    waited = SecondsToNextLoad();
    EXPECT_GE(waited, 2.0);
    EXPECT_LE(waited, 2.0 + 3.0 / 60.0);
}

TEST_F(AppopenAdTest, ForegroundShowsTheHeldAdOrWarns) {
    Make();
    sdk.SetAppState(engine::AppState::Foreground);
    EXPECT_TRUE(logs.Has(Level::Info, "App State changed to : Foreground"));
    EXPECT_TRUE(logs.Has(Level::Warning, "App open ad is not ready yet."));
    auto held = sdk.appOpens.Fill();
    sdk.SetAppState(engine::AppState::Background);
    EXPECT_TRUE(logs.Has(Level::Info, "App State changed to : Background"));
    EXPECT_EQ(held->shows, 0);
    sdk.SetAppState(engine::AppState::Foreground);
    EXPECT_EQ(held->shows, 1);
    EXPECT_TRUE(logs.Has(Level::Info, "Showing app open ad."));
}

// The loading page asks for the ad when it has loaded and again when it leaves; coming back to
// the foreground asks too. None of them may take the ad on screen away before it is closed.
TEST_F(AppopenAdTest, TheAdOnScreenStaysUntilItIsClosed) {
    Make();
    auto shown = sdk.appOpens.Fill();
    ad->ShowAd();
    ASSERT_TRUE(ad->IsShowing());

    // Further requests do nothing: no second show, so no failure and no delayed reload.
    ad->ShowAd();
    sdk.SetAppState(engine::AppState::Foreground);
    EXPECT_EQ(shown->shows, 1);
    EXPECT_EQ(logs.Count(Level::Info, "App open ad is already showing."), 2);
    EXPECT_EQ(ad->RetryAttempt(), 0);

    // A reload asked for meanwhile leaves the ad alone; the close loads the next one.
    ad->LoadAd();
    EXPECT_FALSE(shown->destroyed);
    EXPECT_EQ(sdk.appOpens.All().size(), 1u);
    EXPECT_LT(SecondsToNextLoad(70.0), 0.0);
    EXPECT_FALSE(shown->destroyed);

    shown->FireClosed();
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_GE(SecondsToNextLoad(), 0.0);
    EXPECT_TRUE(shown->destroyed);

    // The next ad shows again on request.
    auto next = sdk.appOpens.Fill();
    ad->ShowAd();
    EXPECT_EQ(next->shows, 1);
}

// A show that fails leaves nothing on screen: the retry may replace the ad, and a request before
// the retry shows the same ad again; the retry then waits for that ad to close.
TEST_F(AppopenAdTest, AFailedShowIsNotOnScreenAndARetryWaitsForAShowAfterIt) {
    Make();
    auto held = sdk.appOpens.Fill();
    ad->ShowAd();
    held->FireFailed({0, "Another full-screen ad is showing."});
    EXPECT_FALSE(ad->IsShowing());
    ad->ShowAd();
    EXPECT_EQ(held->shows, 2);
    // The retry (2 s) comes while the second show is on screen: no load, the ad stays.
    EXPECT_LT(SecondsToNextLoad(5.0), 0.0);
    EXPECT_FALSE(held->destroyed);
    EXPECT_TRUE(
        logs.Has(Level::Info, "App open ad is showing; the next load waits until it is closed."));
    held->FireClosed();
    EXPECT_GE(SecondsToNextLoad(), 0.0);
    EXPECT_TRUE(held->destroyed);
}

TEST_F(AppopenAdTest, ACompletionWithNeitherAdNorErrorIsLoggedAndNotRetried) {
    Make();
    sdk.appOpens.CompleteWithNothing();
    EXPECT_TRUE(
        logs.Has(Level::Warning,
                 "Unexpected error: App open ad load event fired with  null ad and null error."));
    EXPECT_LT(SecondsToNextLoad(130.0), 0.0);
    EXPECT_EQ(raised, 0);
}

TEST_F(AppopenAdTest, AnEmptyIdUsesTheTestIdAndANullEventIsAllowed) {
    ad = std::make_unique<AppopenAd>(sdk, loop.Jobs(), "", nullptr);
    EXPECT_EQ(ad->AppOpenUnitId(), "ca-app-pub-3940256099942544/3419835294");
    EXPECT_EQ(sdk.appOpens.All()[0].adUnitId, "ca-app-pub-3940256099942544/3419835294");
    sdk.appOpens.Fill();
    EXPECT_TRUE(ad->IsAdHeld());
}

TEST_F(AppopenAdTest, DestroyedItStopsListeningAndItsPendingLoadNeverRuns) {
    Make();
    sdk.appOpens.Fail();
    ad.reset();
    EXPECT_EQ(sdk.appState.Count(), 0u);
    EXPECT_LT(SecondsToNextLoad(5.0), 0.0);
}

}  // namespace
