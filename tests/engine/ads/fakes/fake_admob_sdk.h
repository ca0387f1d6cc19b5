// A scripted AdMob SDK for tests: records every call and fires events when the test says so.
// UI thread only. Events fired by the test run at once (the test stands for the SDK's posted
// delivery); ExecuteInUpdate posts to the given queue like the real thing.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/admob_sdk.h"
#include "engine/loop/post_queue.h"

namespace engine::testing {

// Counts the calls and changes nothing else: Show and Hide have separate counters, so a test
// compares them itself to learn whether the banner should be visible.
class FakeBannerView : public BannerView {
  public:
    FakeBannerView(std::string id, AdSize s, AdPosition p)
        : adUnitId(std::move(id)), size(s), position(p) {}

    // Nothing completes by itself; the load stays open until the test calls FireLoaded or
    // FireLoadFailed.
    void LoadAd(const AdRequest& request) override { loads.push_back(request); }
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    // Sets a flag and leaves the listeners connected, so a test can still fire an event after this
    // and see whether the code under test ignores it.
    void Destroy() override { destroyed = true; }

    void FireLoaded() { loaded.Raise(); }
    void FireLoadFailed(AdError error = {kAdErrorNoFill, "No fill."}) { loadFailed.Raise(error); }
    void FireFullScreenContentClosed() { fullScreenContentClosed.Raise(); }
    // Adds up the listeners of all three events, so 0 means that the code under test has
    // disconnected completely.
    std::size_t ListenerCount() const {
        return loaded.Count() + loadFailed.Count() + fullScreenContentClosed.Count();
    }

    std::string adUnitId;
    AdSize size;
    AdPosition position;
    std::vector<AdRequest> loads;
    int shows = 0;
    int hides = 0;
    bool destroyed = false;
};

// Holds what the full-screen kinds share. Show is left to the derived classes because the rewarded
// one takes a callback. The events belong to a base that depends on the template argument, so they
// need `this->` to be found.
template <class Base>
class FakeFullScreenAd : public Base {
  public:
    // A destroyed ad can never be shown, even while `canShow` is true. The counter is mutable
    // because this method is const.
    bool CanShowAd() const override {
        ++canShowCalls;
        return canShow && !destroyed;
    }
    ResponseInfo GetResponseInfo() const override { return response; }
    void Destroy() override { destroyed = true; }

    void FireClosed() { this->fullScreenContentClosed.Raise(); }
    void FireFailed(AdError error = {kAdErrorInternal, "Show failed."}) {
        this->fullScreenContentFailed.Raise(error);
    }
    std::size_t ListenerCount() const {
        return this->fullScreenContentClosed.Count() + this->fullScreenContentFailed.Count();
    }

    // A test sets this to false to get an ad that loaded but refuses to be shown.
    bool canShow = true;
    mutable int canShowCalls = 0;
    bool destroyed = false;
    int shows = 0;
    ResponseInfo response{"fake-response", "FakeAdapter"};
};

class FakeInterstitialAd : public FakeFullScreenAd<InterstitialAd> {
  public:
    void Show() override { ++shows; }
};

class FakeAppOpenAd : public FakeFullScreenAd<AppOpenAd> {
  public:
    void Show() override { ++shows; }
};

class FakeRewardedAd : public FakeFullScreenAd<RewardedAd> {
  public:
    void Show(std::function<void(const Reward&)> onUserEarnedReward) override {
        ++shows;
        // Kept so that the test decides when, or whether, the reward is earned. A second Show
        // replaces it.
        onReward = std::move(onUserEarnedReward);
    }
    void FireReward() {
        // Does nothing before the first Show. The callback is not cleared, so firing twice gives
        // the reward twice.
        if (onReward)
            onReward({"coins", 10.0});
    }
    std::function<void(const Reward&)> onReward;
};

// The loads of one ad kind, oldest first.
template <class Ad, class Fake>
class FakeLoads {
  public:
    struct Load {
        std::string adUnitId;
        AdRequest request;
        AdLoadCallback<Ad> callback;
    };

    void Add(const std::string& id, const AdRequest& request, AdLoadCallback<Ad> callback) {
        // The callback is moved into `pending` first and the finished entry is then copied to
        // `all`, so both lists hold a usable callback. `all` never shrinks, so whatever its
        // callbacks capture lives as long as this object.
        pending.push_back({id, request, std::move(callback)});
        all.push_back(pending.back());
    }
    std::size_t Pending() const { return pending.size(); }
    // Every load asked for so far, completed or not.
    const std::vector<Load>& All() const { return all; }

    // Completes the oldest pending load with a new ad and returns it (kept alive by the fake).
    std::shared_ptr<Fake> Fill() {
        auto ad = std::make_shared<Fake>();
        // Recorded before the callback runs, so code called from there already finds the ad in
        // `made`.
        made.push_back(ad);
        Complete(ad, std::nullopt);
        return ad;
    }
    void Fail(AdError error = {kAdErrorNoFill, "No fill."}) { Complete(nullptr, error); }
    // A completion without ad and without error.
    void CompleteWithNothing() { Complete(nullptr, std::nullopt); }

    std::vector<std::shared_ptr<Fake>> made;

  private:
    // Works from the front: after loads A and B, Fill completes A and a following Fail fails B.
    // Completing with nothing pending is a mistake in the test and throws.
    void Complete(std::shared_ptr<Fake> ad, std::optional<AdError> error) {
        if (pending.empty())
            throw std::logic_error("no pending load to complete");
        // Taken out of the queue before the callback runs, because the callback may start another
        // load. That one then joins the end and is not mistaken for the load being completed.
        Load load = std::move(pending.front());
        pending.pop_front();
        if (load.callback)
            load.callback(ad, error);
    }
    std::deque<Load> pending;
    std::vector<Load> all;
};

// Gives each ad kind its own load queue, so a test can fill an interstitial while a rewarded load
// stays pending.
class FakeAdMobSdk : public AdMobSdk {
  public:
    // Keeps a reference, so the queue must outlive this object.
    explicit FakeAdMobSdk(PostQueue& queue) : posts(queue) {}

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override {
        ++initializeCalls;
        // Only the latest completion is kept. It waits for CompleteInitialization, which leaves it
        // in place and can call it again.
        initCompletion = std::move(onComplete);
    }
    void ExecuteInUpdate(std::function<void()> action) override {
        ++executeInUpdateCalls;
        // The action does not run here but when the queue is next run, so a test must run the
        // queue to see its effect.
        posts.Post(std::move(action));
    }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override {
        auto view = std::make_shared<FakeBannerView>(adUnitId, size, position);
        // Shares ownership with the caller, so the test can still inspect a banner that the code
        // under test has let go.
        banners.push_back(view);
        return view;
    }
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          AdLoadCallback<InterstitialAd> onLoaded) override {
        interstitials.Add(adUnitId, request, std::move(onLoaded));
    }
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      AdLoadCallback<RewardedAd> onLoaded) override {
        rewardeds.Add(adUnitId, request, std::move(onLoaded));
    }
    void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                     AdLoadCallback<AppOpenAd> onLoaded) override {
        appOpens.Add(adUnitId, request, std::move(onLoaded));
    }
    Signal<AppState>& AppStateChanged() override { return appState; }

    void CompleteInitialization() {
        if (initCompletion)
            initCompletion(InitializationStatus{});
    }
    void SetAppState(AppState state) { appState.Raise(state); }

    // Banner views that are not destroyed.
    int LiveBanners() const {
        // Of three banners with one destroyed this gives 2, which helps to catch a banner that was
        // replaced but not destroyed.
        int live = 0;
        for (const auto& b : banners)
            live += b->destroyed ? 0 : 1;
        return live;
    }

    PostQueue& posts;
    int initializeCalls = 0;
    int executeInUpdateCalls = 0;
    std::function<void(const InitializationStatus&)> initCompletion;
    std::vector<std::shared_ptr<FakeBannerView>> banners;
    FakeLoads<InterstitialAd, FakeInterstitialAd> interstitials;
    FakeLoads<RewardedAd, FakeRewardedAd> rewardeds;
    FakeLoads<AppOpenAd, FakeAppOpenAd> appOpens;
    Signal<AppState> appState;
};

}  // namespace engine::testing
