/*
 * These tests drive the banner logic against fake AdMob and Unity back ends that record what they
 * are asked to do. A test requests a banner, runs a frame so the posted request executes, fires
 * the view's events by hand, then checks the current state beside the recorded calls. A network's
 * events never come by themselves, so each test decides when a load ends.
 */
#include <gtest/gtest.h>

#include "tests/app/ads/ads_harness.h"

namespace ads_testing {
namespace {

using engine::testing::FakeBannerView;

struct BannerTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so the harness starts afresh and its banner
    // lists begin empty.
    BannerTest() { h.Start(); }
    // ShowBannerAd posts the request: it runs in the next frame.
    FakeBannerView& RequestAndRun() {
        h.ads->ShowBannerAd();
        h.Frames(1);
        // The newest view, which is a new one only if the state was None. In state AdMob the show
        // reuses the old view, and in state UnityAds no AdMob view is made, so the list may be
        // empty and back() invalid.
        return *h.admob.banners.back();
    }
    FakeBannerView& Loaded() {
        FakeBannerView& view = RequestAndRun();
        view.FireLoaded();
        return view;
    }
    AdsHarness h;
};

TEST_F(BannerTest, ARequestIsPostedAndMakesABottomBannerOfTheConfiguredId) {
    h.ads->ShowBannerAd();
    EXPECT_TRUE(h.admob.banners.empty());
    h.Frames(1);
    // An ASSERT, as the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(h.admob.banners.size(), 1u);
    FakeBannerView& view = *h.admob.banners[0];
    EXPECT_EQ(view.adUnitId, "banner-unit");
    EXPECT_EQ(view.size, engine::AdSize::Banner());
    EXPECT_EQ(view.position, engine::AdPosition::Bottom);
    EXPECT_EQ(view.loads.size(), 1u);
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::None);
    view.FireLoaded();
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::AdMob);
    EXPECT_EQ(view.shows, 0);  // a loaded view shows itself
}

// Both posts run in one frame and neither view has loaded, so the second still finds None: it
// destroys the first view and makes another. Two are made, one lives.
TEST_F(BannerTest, TwoQuickShowsInStateNoneLeaveOneView) {
    h.ads->ShowBannerAd();
    h.ads->ShowBannerAd();
    h.Frames(1);
    ASSERT_EQ(h.admob.banners.size(), 2u);
    EXPECT_TRUE(h.admob.banners[0]->destroyed);
    EXPECT_EQ(h.admob.banners[0]->ListenerCount(), 0u);
    EXPECT_EQ(h.admob.LiveBanners(), 1);
}

TEST_F(BannerTest, HideInStateNoneDestroysALoadingViewOnce) {
    FakeBannerView& view = RequestAndRun();
    h.ads->HideBannerAd();
    EXPECT_TRUE(view.destroyed);
    EXPECT_EQ(view.hides, 0);
    // The second hide finds no view left; the live count stays at 0.
    h.ads->HideBannerAd();
    EXPECT_EQ(h.admob.LiveBanners(), 0);
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::None);
    // A late completion of the destroyed view changes nothing: it is unsubscribed.
    view.FireLoaded();
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::None);
}

// Repeated calls collapse: two hides reach the view once, and two shows posted for the same frame
// also reach it once.
TEST_F(BannerTest, HideTwiceInStateAdMobThenShowReusesTheSameView) {
    FakeBannerView& view = Loaded();
    h.ads->HideBannerAd();
    h.ads->HideBannerAd();
    EXPECT_EQ(view.hides, 1);
    h.ads->ShowBannerAd();
    h.ads->ShowBannerAd();
    h.Frames(1);
    EXPECT_EQ(view.shows, 1);
    EXPECT_EQ(h.admob.banners.size(), 1u);
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::AdMob);
}

TEST_F(BannerTest, AfterTheLandingPageClosesTheNextShowBuildsANewBanner) {
    FakeBannerView& first = Loaded();
    first.FireFullScreenContentClosed();
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::None);
    EXPECT_FALSE(first.destroyed);  // untouched until the next request
    FakeBannerView& second = RequestAndRun();
    EXPECT_NE(&first, &second);
    // The fake keeps destroyed views in its list, so the reference to the first can still be read
    // here.
    EXPECT_TRUE(first.destroyed);
    EXPECT_EQ(h.admob.LiveBanners(), 1);
}

TEST_F(BannerTest, AFailedLoadLeavesNoneAndTheNextShowTriesAdMobAgain) {
    FakeBannerView& failed = RequestAndRun();
    failed.FireLoadFailed();
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::None);
    EXPECT_FALSE(failed.destroyed);
    // Enough frames for a retry counted in frames or short delays to show up as a second view.
    h.Frames(120);
    EXPECT_EQ(h.admob.banners.size(), 1u);  // no timed retry
    FakeBannerView& next = RequestAndRun();
    EXPECT_TRUE(failed.destroyed);
    next.FireLoaded();
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::AdMob);
    EXPECT_TRUE(h.unity.bannerLoads.empty());  // never switches networks by itself
}

TEST_F(BannerTest, CurrentBannerUnityAdsRoutesShowAndHideToTheUnityBanner) {
    h.ads->SetCurrentBanner(ShownBanner::UnityAds);
    h.ads->ShowBannerAd();
    h.Frames(1);
    EXPECT_TRUE(h.admob.banners.empty());
    ASSERT_EQ(h.unity.bannerLoads.size(), 1u);
    EXPECT_EQ(h.unity.bannerLoads[0].placementId, "Banner_Android");
    EXPECT_EQ(
        h.unity.bannerPositions,
        (std::vector<engine::UnityBannerPosition>{engine::UnityBannerPosition::BottomCenter}));
    h.ads->HideBannerAd();
    EXPECT_EQ(h.unity.bannerHides, (std::vector<bool>{false}));
    // Hiding leaves the chosen network in place, unlike hiding an AdMob view that is still
    // loading, which ends in None.
    EXPECT_EQ(h.ads->CurrentBanner(), ShownBanner::UnityAds);
}

}  // namespace
}  // namespace ads_testing
