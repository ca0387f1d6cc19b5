/*
 * Drives fake AdMob and Unity Ads networks through a headless frame loop and checks when their
 * callbacks arrive, in what order and with what outcome. A test makes a request, advances
 * simulated frames, then compares a list of strings such as "closed@posts", whose suffix shows
 * when in the frame the event was delivered. What is on screen is read from the presenter straight
 * after a call, while the matching ad events need further frames to arrive. Loads must finish
 * before a show, and Unity must be initialized before it loads. The last test builds its objects
 * by hand so that a network can be destroyed while the loop keeps running.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/recording_ad_presenter.h"
#include "engine/ads/sandbox_admob.h"
#include "engine/ads/sandbox_unity_ads.h"
#include "engine/loop/frame_loop.h"

namespace engine {
namespace {

// Changes the profile alone; the other options keep their defaults, so the timings the tests
// expect depend on those defaults.
SandboxOptions WithProfile(AdsProfile profile) {
    SandboxOptions options;
    options.profile = profile;
    return options;
}

// One loop, the headless presenter and both sandbox networks. Every callback records the frame
// phase it ran in: "posts" is the post drain, which follows the input stages.
struct Rig {
    // Both networks share one loop and one presenter, so an ad from either one occupies the same
    // screen. The stage callbacks capture `this`, so a Rig has to stay where it was built.
    explicit Rig(AdsProfile profile = AdsProfile::Fill,
                 RecordingAdPresenter::Options presenterOptions = {})
        : presenter(loop, presenterOptions),
          admob(loop, presenter, WithProfile(profile)),
          unity(loop, presenter, WithProfile(profile)) {
        loop.AddStage(FramePhase::Input, [this] { phase = "posts"; });
        // Moves the tag on once the posts have been drained. An event recorded later in the frame,
        // or straight from test code between frames, is then tagged "@frame" and fails a
        // comparison with "@posts".
        loop.AddStage(FramePhase::FirstFrame, [this] { phase = "frame"; });
    }

    // Runs frames until `done` holds, at most `seconds` of frame time; a broken sandbox fails
    // the check instead of hanging the test.
    template <class Pred>
    bool RunUntil(Pred done, double seconds = 30.0) {
        // The limit is measured on the loop's own clock, so a long wait costs frames and not real
        // time.
        double end = loop.Clock().Time() + seconds;
        // The condition is tested before the time limit, so one that becomes true on the final
        // frame still counts as success, and one that already holds returns without running a
        // frame.
        while (!done()) {
            if (loop.Clock().Time() > end)
                return false;
            loop.RunFrame();
        }
        return true;
    }
    // Runs whole frames, so it may overshoot by up to one frame; zero seconds runs none.
    void RunFor(double seconds) {
        double end = loop.Clock().Time() + seconds;
        while (loop.Clock().Time() < end)
            loop.RunFrame();
    }
    double Now() const { return loop.Clock().Time(); }
    // The phase is appended when the event is recorded, so later phase changes do not alter it.
    void Record(std::string event) { events.push_back(event + "@" + phase); }

    // Declared ahead of the presenter and the networks because they are constructed from it;
    // destruction runs in reverse, so the networks go first and the loop last.
    FrameLoop loop;
    std::string phase = "outside";
    std::vector<std::string> events;
    RecordingAdPresenter presenter;
    SandboxAdMob admob;
    SandboxUnityAds unity;
};

// Serves as listener for all three Unity roles and turns each callback into one string, so a
// single list shows the order across initialization, loading and showing. It keeps a reference to
// the rig, which must therefore outlive it.
class UnityRecorder : public UnityAdsInitializationListener,
                      public UnityAdsLoadListener,
                      public UnityAdsShowListener {
  public:
    explicit UnityRecorder(Rig& r) : rig(r) {}
    void OnInitializationComplete() override { rig.Record("init"); }
    void OnInitializationFailed(UnityAdsInitializationError, const std::string&) override {
        rig.Record("init failed");
    }
    void OnUnityAdsAdLoaded(const std::string& id) override { rig.Record("loaded " + id); }
    void OnUnityAdsFailedToLoad(const std::string& id, UnityAdsLoadError error,
                                const std::string&) override {
        // Only the no-fill error gets a suffix, so a load that fails for another reason does not
        // match the expected "nofill" text.
        rig.Record("load failed " + id + (error == UnityAdsLoadError::NoFill ? " nofill" : ""));
    }
    void OnUnityAdsShowFailure(const std::string& id, UnityAdsShowError error,
                               const std::string&) override {
        // The error is written as its number, so expected strings are built with the same cast.
        rig.Record("show failed " + id + " " + std::to_string(static_cast<int>(error)));
    }
    void OnUnityAdsShowStart(const std::string& id) override { rig.Record("start " + id); }
    void OnUnityAdsShowClick(const std::string& id) override { rig.Record("click " + id); }
    void OnUnityAdsShowComplete(const std::string& id, UnityAdsShowCompletionState s) override {
        rig.Record("complete " + id + " " + std::string(CompletionStateName(s)));
    }

  private:
    Rig& rig;
};

TEST(AdsProfileTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (auto p : {AdsProfile::Fill, AdsProfile::NoFill, AdsProfile::AdmobFail,
                   AdsProfile::RewardedShowFail, AdsProfile::Slow}) {
        EXPECT_EQ(TryParseAdsProfile(AdsProfileName(p)), p);
    }
    // The round trip alone would still pass if a name were respelled, so one spelling is fixed
    // here. Matching is exact: a capital letter or an empty string yields no profile.
    EXPECT_EQ(TryParseAdsProfile("admob-fail"), AdsProfile::AdmobFail);
    EXPECT_EQ(TryParseAdsProfile("Fill"), std::nullopt);
    EXPECT_EQ(TryParseAdsProfile(""), std::nullopt);
}

// Each profile: how long loads take and whether each network fills. Completions come through the
// post queue, never from inside the call, and not before the latency has passed.
TEST(SandboxTest, EachProfileLoadsAfterItsLatencyWithItsFill) {
    struct Row {
        AdsProfile profile;
        bool admobFills;
        bool unityFills;
        double latency;
    };
    // RewardedShowFail fills both networks because its failure comes at show time, not at load.
    const Row rows[] = {{AdsProfile::Fill, true, true, 0.5},
                        {AdsProfile::NoFill, false, false, 0.5},
                        {AdsProfile::AdmobFail, false, true, 0.5},
                        {AdsProfile::RewardedShowFail, true, true, 0.5},
                        {AdsProfile::Slow, true, true, 8.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(AdsProfileName(row.profile)));
        Rig rig(row.profile);
        UnityRecorder unityListener(rig);
        rig.admob.Initialize([&](const InitializationStatus&) { rig.Record("admob init"); });
        rig.unity.Initialize("1234567", false, &unityListener);
        // Neither initialization callback may run inside its own call.
        EXPECT_TRUE(rig.events.empty());
        ASSERT_TRUE(rig.RunUntil([&] { return rig.events.size() == 2; }));
        EXPECT_EQ(rig.events, (std::vector<std::string>{"admob init@posts", "init@posts"}));
        EXPECT_TRUE(rig.unity.IsInitialized());
        rig.events.clear();

        // Taken just before the request, so the measured delay covers the load and not the
        // initialization.
        double asked = rig.Now();
        std::optional<double> completedAt;
        std::shared_ptr<InterstitialAd> ad;
        std::optional<AdError> error;
        rig.admob.LoadInterstitial(
            "unit", AdRequest().AddExtra("npa", "1"),
            [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError> e) {
                completedAt = rig.Now();
                ad = a;
                error = e;
                rig.Record("admob loaded");
            });
        rig.unity.Load("Interstitial_Android", &unityListener);
        EXPECT_FALSE(completedAt);
        // The limit follows the row: 1.5 seconds for the 0.5 second profiles and 9 for Slow.
        // Reaching two events also guarantees that `completedAt` is set and that both indexes
        // below exist.
        ASSERT_TRUE(rig.RunUntil([&] { return rig.events.size() == 2; }, row.latency + 1.0));
        EXPECT_GE(*completedAt - asked, row.latency);
        // Allows two and a half frames of lateness at sixty frames a second, about 0.042 seconds.
        // With a latency of 0.5 the completion must fall from 0.5 up to just under 0.542.
        EXPECT_LT(*completedAt - asked, row.latency + 2.5 / 60.0);
        // AdMob was asked first and both loads have the same latency, so its event is expected
        // first.
        EXPECT_EQ(rig.events[0], "admob loaded@posts");
        EXPECT_EQ(ad != nullptr, row.admobFills);
        EXPECT_EQ(error.has_value(), !row.admobFills);
        if (ad) {
            EXPECT_TRUE(ad->CanShowAd());
        }
        EXPECT_EQ(rig.events[1], row.unityFills ? "loaded Interstitial_Android@posts"
                                                : "load failed Interstitial_Android nofill@posts");
        EXPECT_EQ(rig.unity.IsLoaded("Interstitial_Android"), row.unityFills);
    }
}

// Runs frames until the ad arrives. A failed load leaves `ad` null, so the wait uses up its two
// seconds and null is returned. Other work pending on the loop also advances meanwhile.
std::shared_ptr<InterstitialAd> LoadInterstitial(Rig& rig) {
    std::shared_ptr<InterstitialAd> ad;
    rig.admob.LoadInterstitial("inter", AdRequest(),
                               [&](std::shared_ptr<InterstitialAd> a, auto) { ad = a; });
    rig.RunUntil([&] { return ad != nullptr; }, 2.0);
    return ad;
}

// Waits as LoadInterstitial does. It also works under RewardedShowFail, since that profile still
// fills loads.
std::shared_ptr<RewardedAd> LoadRewarded(Rig& rig) {
    std::shared_ptr<RewardedAd> ad;
    rig.admob.LoadRewarded("reward", AdRequest(),
                           [&](std::shared_ptr<RewardedAd> a, auto) { ad = a; });
    rig.RunUntil([&] { return ad != nullptr; }, 2.0);
    return ad;
}

TEST(SandboxTest, InterstitialShowsUntilTheUserClosesAfterTheCountdown) {
    Rig rig;
    auto ad = LoadInterstitial(rig);
    ASSERT_TRUE(ad);
    ad->FullScreenContentClosed().Add([&] { rig.Record("closed"); });
    ad->FullScreenContentFailed().Add([&](const AdError& e) { rig.Record("failed " + e.message); });
    double shownAt = rig.Now();
    ad->Show();
    // The presenter holds the ad as soon as Show returns, with no frame in between.
    ASSERT_TRUE(rig.presenter.FullScreen());
    EXPECT_EQ(rig.presenter.FullScreen()->kind, FullScreenAdKind::Interstitial);
    EXPECT_EQ(rig.presenter.FullScreen()->countdownSeconds, 3.0);
    EXPECT_FALSE(rig.presenter.IsCloseButtonShown());
    EXPECT_FALSE(rig.presenter.IsSkipButtonShown());
    // The ad is used up when the show begins, not when it closes.
    EXPECT_FALSE(ad->CanShowAd());
    // Stops just short of the 3 second countdown, leaving room for the one frame RunFor may
    // overshoot.
    rig.RunFor(2.9);
    EXPECT_FALSE(rig.presenter.IsCloseButtonShown());
    EXPECT_TRUE(rig.events.empty());
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.events.empty(); }, 2.0));
    // The headless user presses close half a second after it appears.
    EXPECT_GE(rig.Now() - shownAt, 3.5);
    EXPECT_EQ(rig.events, (std::vector<std::string>{"closed@posts"}));
    EXPECT_FALSE(rig.presenter.IsFullScreenShown());

    // An ad shows once.
    rig.events.clear();
    // Showing again neither opens the screen nor fails inside the call; the failure arrives as a
    // posted event a few frames later.
    ad->Show();
    EXPECT_FALSE(rig.presenter.IsFullScreenShown());
    rig.RunFor(0.1);
    EXPECT_EQ(rig.events,
              (std::vector<std::string>{"failed The ad has already been shown.@posts"}));
}

TEST(SandboxTest, RewardedGrantsTheRewardWithTheCloseButtonAndSkipForfeitsIt) {
    struct Row {
        RecordingAdPresenter::UserAction action;
        std::vector<std::string> events;
    };
    // The reward is expected before the close event, never after it. Skipping must produce the
    // close event alone.
    const Row rows[] = {
        {RecordingAdPresenter::UserAction::CloseWhenAllowed, {"reward@posts", "closed@posts"}},
        {RecordingAdPresenter::UserAction::Skip, {"closed@posts"}}};
    for (const Row& row : rows) {
        Rig rig(AdsProfile::Fill, {row.action, 0.5, 1.0});
        auto ad = LoadRewarded(rig);
        ASSERT_TRUE(ad);
        ad->FullScreenContentClosed().Add([&] { rig.Record("closed"); });
        ad->Show([&](const Reward&) { rig.Record("reward"); });
        ASSERT_TRUE(rig.presenter.FullScreen());
        EXPECT_TRUE(rig.presenter.FullScreen()->skippable);
        EXPECT_TRUE(rig.presenter.IsSkipButtonShown());
        // Waits on the presenter and not on the events, then runs a little longer so that the
        // posted close event, or a wrongly granted reward, has time to show up in the list.
        ASSERT_TRUE(rig.RunUntil([&] { return !rig.presenter.IsFullScreenShown(); }, 10.0));
        rig.RunFor(0.1);
        EXPECT_EQ(rig.events, row.events);
    }
}

TEST(SandboxTest, RewardedShowFailProfileFailsRewardedShowsOfBothNetworksOnly) {
    Rig rig(AdsProfile::RewardedShowFail);
    UnityRecorder listener(rig);
    rig.unity.Initialize("1234567", false, &listener);
    // These two loads run about a second of frames between them, which gives Unity time to finish
    // initializing before its own loads are requested.
    auto rewarded = LoadRewarded(rig);
    auto inter = LoadInterstitial(rig);
    rig.unity.Load("Rewarded_Android", &listener);
    rig.unity.Load("Interstitial_Android", &listener);
    rig.RunFor(1.0);
    // Drops the initialization and load events so that the comparison below sees show results
    // alone.
    rig.events.clear();

    rewarded->FullScreenContentFailed().Add([&](const AdError&) { rig.Record("admob failed"); });
    rewarded->Show([&](const Reward&) { rig.Record("reward"); });
    rig.unity.Show("Rewarded_Android", &listener);
    EXPECT_FALSE(rig.presenter.IsFullScreenShown());
    rig.RunFor(0.1);
    EXPECT_EQ(
        rig.events,
        (std::vector<std::string>{
            "admob failed@posts",
            "show failed Rewarded_Android " +
                std::to_string(static_cast<int>(UnityAdsShowError::VideoPlayerError)) + "@posts"}));
    // A show that fails under this profile still uses up the ad, unlike one refused because the
    // screen is taken.
    EXPECT_FALSE(rewarded->CanShowAd());

    rig.events.clear();
    // The same profile leaves interstitials working, so this one must start and complete.
    rig.unity.Show("Interstitial_Android", &listener);
    EXPECT_TRUE(rig.presenter.IsFullScreenShown());
    ASSERT_TRUE(rig.RunUntil([&] { return rig.events.size() == 2; }, 10.0));
    EXPECT_EQ(rig.events,
              (std::vector<std::string>{"start Interstitial_Android@posts",
                                        "complete Interstitial_Android Completed@posts"}));
}

TEST(SandboxTest, UnityVideosEndCompletedOrSkippedAndNeedALoadPerShow) {
    Rig rig(AdsProfile::Fill, {RecordingAdPresenter::UserAction::Skip, 0.5, 1.0});
    UnityRecorder listener(rig);
    rig.unity.Initialize("1234567", false, &listener);
    // Gives initialization time to finish before the loads; the 0.6 seconds after them covers the
    // 0.5 second load latency.
    rig.RunFor(0.3);
    rig.unity.Load("Rewarded_Android", &listener);
    rig.unity.Load("Interstitial_Android", &listener);
    rig.RunFor(0.6);
    rig.events.clear();

    rig.unity.Show("Rewarded_Android", &listener);
    ASSERT_TRUE(rig.presenter.FullScreen());
    EXPECT_EQ(rig.presenter.FullScreen()->network, AdNetwork::UnityAds);
    EXPECT_EQ(rig.presenter.FullScreen()->kind, FullScreenAdKind::Rewarded);
    // A second show while the video plays fails.
    rig.unity.Show("Interstitial_Android", &listener);
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.presenter.IsFullScreenShown(); }, 10.0));
    rig.RunFor(0.1);
    const std::string alreadyShowing =
        std::to_string(static_cast<int>(UnityAdsShowError::AlreadyShowing));
    EXPECT_EQ(rig.events, (std::vector<std::string>{
                              "start Rewarded_Android@posts",
                              "show failed Interstitial_Android " + alreadyShowing + "@posts",
                              "complete Rewarded_Android Skipped@posts"}));

    rig.events.clear();
    // The earlier load paid for one show, so without a new one this reports NotReady and not
    // AlreadyShowing.
    rig.unity.Show("Rewarded_Android", &listener);  // consumed by the last show
    rig.RunFor(0.1);
    EXPECT_EQ(rig.events,
              (std::vector<std::string>{
                  "show failed Rewarded_Android " +
                  std::to_string(static_cast<int>(UnityAdsShowError::NotReady)) + "@posts"}));
}

TEST(SandboxTest, ShowsWhileAnotherAdIsOnScreenFail) {
    // With a user who does nothing, the first ad stays up until the test closes it, so the second
    // show is sure to find the screen taken.
    Rig rig(AdsProfile::Fill, {RecordingAdPresenter::UserAction::Nothing, 0.5, 1.0});
    auto first = LoadInterstitial(rig);
    auto second = LoadInterstitial(rig);
    std::vector<int> codes;
    second->FullScreenContentFailed().Add([&](const AdError& e) { codes.push_back(e.code); });
    first->Show();
    second->Show();
    rig.RunFor(0.1);
    EXPECT_EQ(codes, (std::vector<int>{kAdErrorNotReady}));
    EXPECT_TRUE(second->CanShowAd());  // it never showed
    // The refused show must not count as a presentation.
    EXPECT_EQ(rig.presenter.FullScreenCount(), 1);
    // Together with the 0.1 seconds already run, this passes the 3 second countdown.
    rig.RunFor(3.0);
    EXPECT_TRUE(rig.presenter.IsCloseButtonShown());
    rig.presenter.TapClose();
    EXPECT_FALSE(rig.presenter.IsFullScreenShown());
}

TEST(SandboxTest, BannerAppearsOnLoadHidesShowsAndReportsItsLandingPage) {
    Rig rig;
    auto view = rig.admob.CreateBannerView("banner", AdSize::Banner(), AdPosition::Bottom);
    view->Loaded().Add([&] { rig.Record("loaded"); });
    view->FullScreenContentClosed().Add([&] { rig.Record("closed"); });
    view->LoadAd(AdRequest());
    // The banner waits for its load, then appears without a call to Show.
    EXPECT_FALSE(rig.presenter.IsBannerShown(AdNetwork::AdMob));
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.events.empty(); }, 2.0));
    EXPECT_EQ(rig.events, (std::vector<std::string>{"loaded@posts"}));
    EXPECT_TRUE(rig.presenter.IsBannerShown(AdNetwork::AdMob));
    view->Hide();
    EXPECT_FALSE(rig.presenter.IsBannerShown(AdNetwork::AdMob));
    view->Show();
    EXPECT_TRUE(rig.presenter.IsBannerShown(AdNetwork::AdMob));

    rig.presenter.TapBanner(AdNetwork::AdMob);
    // The tap's close event is posted, so the list still holds just "loaded@posts" until frames
    // run.
    EXPECT_EQ(rig.events.size(), 1u);
    rig.RunFor(0.05);
    EXPECT_EQ(rig.events, (std::vector<std::string>{"loaded@posts", "closed@posts"}));

    // A newer view owns the strip: destroying the older one leaves it up.
    auto newer = rig.admob.CreateBannerView("banner", AdSize::Banner(), AdPosition::Bottom);
    newer->LoadAd(AdRequest());
    rig.RunFor(0.6);
    // Both views belong to the same network and the presenter is asked per network, so ownership
    // shows only in the effect: destroying the old view changes nothing, destroying the newer one
    // clears the strip.
    view->Destroy();
    EXPECT_TRUE(rig.presenter.IsBannerShown(AdNetwork::AdMob));
    newer->Destroy();
    EXPECT_FALSE(rig.presenter.IsBannerShown(AdNetwork::AdMob));
}

TEST(SandboxTest, UnityBannerLoadsShowsAndHides) {
    for (AdsProfile profile : {AdsProfile::Fill, AdsProfile::NoFill}) {
        Rig rig(profile);
        UnityRecorder listener(rig);
        rig.unity.Initialize("1234567", false, &listener);
        rig.RunFor(0.3);
        rig.events.clear();
        rig.unity.SetBannerPosition(UnityBannerPosition::BottomCenter);
        rig.unity.LoadBanner("Banner_Android",
                             {[&] {
                                  rig.Record("banner loaded");
                                  // Shows the banner from inside the load callback. The two inner
                                  // callbacks run after this one has returned, so they refer to
                                  // `rig`, which lives for the whole loop pass.
                                  rig.unity.ShowBanner("Banner_Android",
                                                       {[&] { rig.Record("banner shown"); },
                                                        [&] { rig.Record("banner hidden"); }});
                              },
                              [&](const std::string&) { rig.Record("banner failed"); }});
        rig.RunFor(0.6);
        if (profile == AdsProfile::NoFill) {
            EXPECT_EQ(rig.events, (std::vector<std::string>{"banner failed@posts"}));
            continue;
        }
        EXPECT_TRUE(rig.presenter.IsBannerShown(AdNetwork::UnityAds));
        // The banner leaves the screen at once, while the hidden callback given to ShowBanner is
        // posted and needs a frame.
        rig.unity.HideBanner(false);
        EXPECT_FALSE(rig.presenter.IsBannerShown(AdNetwork::UnityAds));
        rig.RunFor(0.05);
        EXPECT_EQ(rig.events, (std::vector<std::string>{"banner loaded@posts", "banner shown@posts",
                                                        "banner hidden@posts"}));
    }
}

TEST(SandboxTest, AppStateNotificationsArePosted) {
    Rig rig;
    rig.admob.AppStateChanged().Add([&](AppState s) { rig.Record(std::string(AppStateName(s))); });
    rig.admob.NotifyAppState(AppState::Background);
    rig.admob.NotifyAppState(AppState::Foreground);
    EXPECT_TRUE(rig.events.empty());
    // One frame delivers both notifications, in the order sent and without merging them.
    rig.loop.RunFrame();
    EXPECT_EQ(rig.events, (std::vector<std::string>{"Background@posts", "Foreground@posts"}));
}

TEST(SandboxTest, EventsPendingWhenTheSandboxGoesAreDropped) {
    FrameLoop loop;
    RecordingAdPresenter presenter(loop);
    int calls = 0;
    std::shared_ptr<InterstitialAd> ad;
    {
        // Scoped more tightly than the loop and presenter, so it is destroyed while they go on
        // running.
        SandboxAdMob admob(loop, presenter);
        admob.LoadInterstitial("a", AdRequest(), [&](auto a, auto) {
            ++calls;
            ad = a;
        });
        admob.Initialize([&](const InitializationStatus&) { ++calls; });
        loop.RunFrames(60);
        // One call from the load and one from initialization; the count must not move after this.
        EXPECT_EQ(calls, 2);
        // Still waiting when the scope ends. Were its callback to run later, the count would reach
        // 3.
        admob.LoadInterstitial("b", AdRequest(), [&](auto, auto) { ++calls; });
        admob.NotifyAppState(AppState::Foreground);
    }
    loop.RunFrames(60);
    EXPECT_EQ(calls, 2);
    // An ad that outlives its sandbox still shows and closes.
    bool closed = false;
    ad->FullScreenContentClosed().Add([&] { closed = true; });
    ad->Show();
    // Bounded at 600 frames, ten seconds at sixty a second, well beyond the countdown and the
    // simulated key press, so a lost close event fails the check and does not hang.
    for (int i = 0; i < 600 && !closed; ++i)
        loop.RunFrame();
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace engine
