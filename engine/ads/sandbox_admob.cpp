/*
 * Simulates the AdMob network: loads complete after a delay with an ad or an error chosen by the
 * profile, and shows are handed to the AdPresenter. The sandbox, its banner views and its
 * full-screen ads share one Context, which holds the scheduler, the presenter and the options.
 * Results go through the scheduler or the loop's post queue instead of being delivered inside the
 * call that asked for them. Queued work reaches ads, views and the context through weak pointers,
 * so a pending task does not keep them alive.
 */
#include "engine/ads/sandbox_admob.h"

#include <string>

#include "engine/ads/sandbox_scheduler.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"

namespace engine {

// What the sandbox and every ad it made share; the ads keep it alive.
struct SandboxAdMob::Context {
    Context(FrameLoop& loop, AdPresenter& p, SandboxOptions o)
        : scheduler(loop), presenter(p), options(std::move(o)) {}

    SandboxScheduler scheduler;
    // Not owned. An ad can hold the context after the sandbox is gone, so the presenter must
    // outlive the ads as well.
    AdPresenter& presenter;
    SandboxOptions options;
    bool initialized = false;
    int nextResponse = 1;
    // The banner view whose strip the presenter shows now, so that destroying an older view
    // does not take down a newer one.
    const void* bannerOnScreen = nullptr;

    // The rewarded-show-fail profile counts as filling: its ads load normally and fail only when
    // shown.
    bool LoadsFill() const {
        return options.profile != AdsProfile::NoFill && options.profile != AdsProfile::AdmobFail;
    }
    // Meaningful only when LoadsFill() is false, because any profile other than NoFill gets the
    // internal error.
    AdError LoadError() const {
        if (options.profile == AdsProfile::NoFill)
            return {kAdErrorNoFill, "No fill."};
        return {kAdErrorInternal, "Internal error (sandbox profile admob-fail)."};
    }
    // One counter serves all three full-screen kinds, so ids are unique within a sandbox:
    // "sandbox-response-1", then "sandbox-response-2". Banners take no number.
    ResponseInfo NextResponse() {
        return {"sandbox-response-" + std::to_string(nextResponse++), "SandboxAdapter"};
    }
};

namespace {

using Context = SandboxAdMob::Context;

// A request without the extra is logged as "(none)", which tells it apart from one that set it to
// an empty string.
std::string NpaOf(const AdRequest& request) {
    return request.Extra("npa").value_or("(none)");
}

// The strip goes up once the view is both loaded and not hidden, whichever happens last;
// `destroyed` is final. Views must be owned by a shared_ptr, because loading and showing call
// shared_from_this().
class SandboxBannerView : public BannerView,
                          public std::enable_shared_from_this<SandboxBannerView> {
  public:
    SandboxBannerView(std::shared_ptr<Context> c, std::string id, AdSize s)
        : context(std::move(c)), adUnitId(std::move(id)), size(s) {}
    // Dropping the last reference without calling Destroy() must not leave the strip on screen.
    ~SandboxBannerView() override { TakeDown(); }

    void LoadAd(const AdRequest& request) override {
        if (destroyed)
            return;
        log::Info("AdMob sandbox: banner load for " + adUnitId + ", npa " + NpaOf(request));
        // A view released during the latency is simply not completed, and neither load event is
        // raised.
        std::weak_ptr<SandboxBannerView> self = shared_from_this();
        context->scheduler.After(context->options.LoadLatency(), [self] {
            if (auto view = self.lock())
                view->Complete();
        });
    }
    void Show() override {
        if (destroyed)
            return;
        // Before the load has finished this only clears the flag, and Complete() puts the strip up
        // later.
        hidden = false;
        if (isLoaded)
            PutUp();
    }
    void Hide() override {
        // Remembered even while loading, so that Complete() raises `loaded` without displaying
        // anything.
        hidden = true;
        TakeDown();
    }
    void Destroy() override {
        destroyed = true;
        TakeDown();
    }

  private:
    void Complete() {
        if (destroyed)
            return;
        if (!context->LoadsFill()) {
            loadFailed.Raise(context->LoadError());
            return;
        }
        isLoaded = true;
        if (!hidden)
            PutUp();
        // Raised last, so a handler that calls Hide() or Destroy() acts on a strip that is already
        // up and has the final word.
        loaded.Raise();
    }
    void PutUp() {
        std::weak_ptr<SandboxBannerView> self = shared_from_this();
        // Takes the screen over from any earlier view. That view's TakeDown() then finds another
        // address here and leaves the new strip alone.
        context->bannerOnScreen = this;
        context->presenter.ShowBanner({AdNetwork::AdMob, adUnitId, size.width, size.height},
                                      [self] {
                                          // The presenter may keep this handler longer than the
                                          // view lives, hence the weak pointer. The queued step
                                          // checks again, because the view can be destroyed
                                          // between the tap and the event.
                                          auto view = self.lock();
                                          if (!view || view->destroyed)
                                              return;
                                          // The landing page opens and the user comes back at once.
                                          view->context->scheduler.Post([self] {
                                              if (auto v = self.lock(); v && !v->destroyed)
                                                  v->fullScreenContentClosed.Raise();
                                          });
                                      });
    }
    // The pointer is only compared, not followed. Once the strip is down or belongs to another
    // view this does nothing, so Destroy() followed by the destructor hides it once.
    void TakeDown() {
        if (context->bannerOnScreen == this) {
            context->bannerOnScreen = nullptr;
            context->presenter.HideBanner(AdNetwork::AdMob);
        }
    }

    std::shared_ptr<Context> context;
    std::string adUnitId;
    AdSize size;
    bool isLoaded = false;
    bool hidden = false;
    bool destroyed = false;
};

// The show logic the three full-screen kinds share.
template <class Base>
class SandboxFullScreen : public Base,
                          public std::enable_shared_from_this<SandboxFullScreen<Base>> {
  public:
    // The response number is drawn when the ad object is made, which happens only after a
    // successful load, so failed loads use none up.
    SandboxFullScreen(std::shared_ptr<Context> c, std::string id, FullScreenAdKind k)
        : context(std::move(c)),
          adUnitId(std::move(id)),
          kind(k),
          response(context->NextResponse()) {}

    // Stays true while a different ad is on screen. Showing then fails with kAdErrorNotReady, but
    // this ad can be tried again.
    bool CanShowAd() const override { return !used && !destroyed; }
    ResponseInfo GetResponseInfo() const override { return response; }
    void Destroy() override {
        if (destroyed)
            return;
        destroyed = true;
        // An ad destroyed on screen loses its overlay without a fullScreenContentClosed event,
        // unlike one that is dismissed.
        if (onScreen) {
            onScreen = false;
            context->presenter.HideFullScreen();
        }
    }

  protected:
    void Present(std::function<void(const Reward&)> onReward) {
        // Showing a destroyed ad is silent: neither show event is raised.
        if (destroyed)
            return;
        std::weak_ptr<SandboxFullScreen> self = this->shared_from_this();
        // Tested before the presenter is asked, so showing an ad again while it is itself on
        // screen reports "already shown" and not "another ad".
        if (used) {
            Fail({kAdErrorAlreadyShown, "The ad has already been shown."});
            return;
        }
        if (context->presenter.IsFullScreenShown()) {
            Fail({kAdErrorNotReady, "Another full-screen ad is showing."});
            return;
        }
        // Set only after the on-screen test, so that refusal does not use the ad up. The simulated
        // failure below comes later and does.
        used = true;
        if (kind == FullScreenAdKind::Rewarded &&
            context->options.profile == AdsProfile::RewardedShowFail) {
            Fail({kAdErrorInternal,
                  "The rewarded ad failed to show (sandbox profile "
                  "rewarded-show-fail)."});
            return;
        }
        FullScreenAdContent content;
        content.network = AdNetwork::AdMob;
        content.kind = kind;
        content.adUnitId = adUnitId;
        content.countdownSeconds = Countdown();
        content.skippable = kind == FullScreenAdKind::Rewarded;
        FullScreenAdCallbacks callbacks;
        if (onReward) {
            // The queued action holds the callback and not the ad, so a reward already earned is
            // delivered even if the ad is released before the queue runs.
            callbacks.onCountdownEnded = [self, onReward] {
                if (auto ad = self.lock())
                    ad->context->scheduler.Post([onReward] { onReward({"reward", 1.0}); });
            };
        }
        callbacks.onClose = [self] {
            if (auto ad = self.lock())
                ad->Dismiss();
        };
        // Skipping takes the same path as closing. It earns nothing, because the skip button is
        // there only until the countdown ends and the reward hangs on onCountdownEnded.
        callbacks.onSkip = callbacks.onClose;
        // Set before the presenter is called, so that Dismiss() works even if a button is pressed
        // during that call.
        onScreen = true;
        log::Info("AdMob sandbox: showing " + std::string(FullScreenAdKindName(kind)) + " ad " +
                  adUnitId);
        context->presenter.ShowFullScreen(content, std::move(callbacks));
    }

  private:
    double Countdown() const {
        switch (kind) {
            case FullScreenAdKind::Interstitial:
                return context->options.interstitialCountdown;
            case FullScreenAdKind::Rewarded:
                return context->options.rewardedCountdown;
            case FullScreenAdKind::AppOpen:
                break;
        }
        return context->options.appOpenCountdown;
    }
    void Dismiss() {
        // Lets a close through once: a second press, or one after Destroy(), raises no further
        // event.
        if (!onScreen)
            return;
        onScreen = false;
        // The overlay goes away before the event is queued, so a handler that shows the next ad is
        // not refused because of this one.
        context->presenter.HideFullScreen();
        std::weak_ptr<SandboxFullScreen> self = this->shared_from_this();
        context->scheduler.Post([self] {
            if (auto ad = self.lock())
                ad->fullScreenContentClosed.Raise();
        });
    }
    // Only reports the failure. Whether the ad is used up is settled by Present() before it calls
    // this. The error is copied into the queued action, which runs after this call has returned.
    void Fail(AdError error) {
        log::Info("AdMob sandbox: " + std::string(FullScreenAdKindName(kind)) +
                  " show failed: " + error.message);
        std::weak_ptr<SandboxFullScreen> self = this->shared_from_this();
        context->scheduler.Post([self, error] {
            if (auto ad = self.lock())
                ad->fullScreenContentFailed.Raise(error);
        });
    }

    // Must stay declared before `response`, whose initialiser calls NextResponse() through this
    // member.
    std::shared_ptr<Context> context;
    std::string adUnitId;
    FullScreenAdKind kind;
    ResponseInfo response;
    bool used = false;
    bool destroyed = false;
    bool onScreen = false;
};

class SandboxInterstitial : public SandboxFullScreen<InterstitialAd> {
  public:
    using SandboxFullScreen::SandboxFullScreen;
    void Show() override { Present({}); }
};

class SandboxRewarded : public SandboxFullScreen<RewardedAd> {
  public:
    using SandboxFullScreen::SandboxFullScreen;
    void Show(std::function<void(const Reward&)> onUserEarnedReward) override {
        // An empty reward callback still plays the ad; nobody hears the reward.
        Present(onUserEarnedReward ? std::move(onUserEarnedReward)
                                   : std::function<void(const Reward&)>([](const Reward&) {}));
    }
};

class SandboxAppOpen : public SandboxFullScreen<AppOpenAd> {
  public:
    using SandboxFullScreen::SandboxFullScreen;
    void Show() override { Present({}); }
};

// `sdkAlive` is the sandbox's own token: loads asked of a sandbox that is gone never complete,
// even while ads it made keep the context alive.
template <class Made, class Ad>
void ScheduleLoad(const std::shared_ptr<Context>& context, std::weak_ptr<int> sdkAlive,
                  const std::string& adUnitId, const AdRequest& request, FullScreenAdKind kind,
                  AdLoadCallback<Ad> onLoaded) {
    log::Info("AdMob sandbox: " + std::string(FullScreenAdKindName(kind)) + " load for " +
              adUnitId + ", npa " + NpaOf(request));
    // Weak, so a pending load does not keep the context alive by itself.
    std::weak_ptr<Context> weak = context;
    context->scheduler.After(context->options.LoadLatency(),
                             [weak, sdkAlive, adUnitId, kind, onLoaded] {
                                 auto c = weak.lock();
                                 // An empty callback also ends here, before an ad is made or a
                                 // response number is taken.
                                 if (!c || !sdkAlive.lock() || !onLoaded)
                                     return;
                                 // The profile is consulted when the load completes, not when it
                                 // is requested.
                                 if (!c->LoadsFill()) {
                                     onLoaded(nullptr, c->LoadError());
                                     return;
                                 }
                                 // The ad receives a strong reference to the context, which lets
                                 // it be shown after the sandbox is gone. It must be made as a
                                 // shared_ptr, because Present() calls shared_from_this().
                                 onLoaded(std::make_shared<Made>(c, adUnitId, kind), std::nullopt);
                             });
}

}  // namespace

SandboxAdMob::SandboxAdMob(FrameLoop& loop, AdPresenter& presenter, SandboxOptions options)
    : context(std::make_shared<Context>(loop, presenter, std::move(options))) {}

SandboxAdMob::~SandboxAdMob() = default;

void SandboxAdMob::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    std::weak_ptr<Context> weak = context;
    std::weak_ptr<int> sdkAlive = alive;
    context->scheduler.After(context->options.initLatency, [weak, sdkAlive, onComplete] {
        auto c = weak.lock();
        if (!c || !sdkAlive.lock())
            return;
        // Set before the callback, so IsInitialized() is already true inside it. Initialising
        // succeeds under any profile, and the load methods do not look at this flag.
        c->initialized = true;
        log::Info("AdMob sandbox: initialised, profile " +
                  std::string(AdsProfileName(c->options.profile)));
        if (onComplete)
            onComplete(InitializationStatus{{{"SandboxAdapter", "Ready"}}});
    });
}

void SandboxAdMob::ExecuteInUpdate(std::function<void()> action) {
    // Goes straight to the loop's post queue with no latency. No liveness check is added, so
    // destroying the sandbox does not cancel the action.
    context->scheduler.Loop().Posts().Post(std::move(action));
}

std::shared_ptr<BannerView> SandboxAdMob::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
    (void)position;  // the sandbox strip always sits at the bottom of the safe area
    return std::make_shared<SandboxBannerView>(context, adUnitId, size);
}

void SandboxAdMob::LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                    AdLoadCallback<InterstitialAd> onLoaded) {
    // The class and the kind must match: the class fixes the interface handed out, while the kind
    // picks the countdown and whether a skip button is shown.
    ScheduleLoad<SandboxInterstitial>(context, alive, adUnitId, request,
                                      FullScreenAdKind::Interstitial, std::move(onLoaded));
}

void SandboxAdMob::LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                                AdLoadCallback<RewardedAd> onLoaded) {
    ScheduleLoad<SandboxRewarded>(context, alive, adUnitId, request, FullScreenAdKind::Rewarded,
                                  std::move(onLoaded));
}

void SandboxAdMob::LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                               AdLoadCallback<AppOpenAd> onLoaded) {
    ScheduleLoad<SandboxAppOpen>(context, alive, adUnitId, request, FullScreenAdKind::AppOpen,
                                 std::move(onLoaded));
}

void SandboxAdMob::NotifyAppState(AppState state) {
    std::weak_ptr<int> token = alive;
    // The action captures a bare `this`, so the token is tested first; once the sandbox is gone
    // the notification is dropped.
    context->scheduler.Loop().Posts().Post([this, token, state] {
        if (token.lock())
            appStateChanged.Raise(state);
    });
}

bool SandboxAdMob::IsInitialized() const {
    return context->initialized;
}

const SandboxOptions& SandboxAdMob::Options() const {
    // Refers into the shared context, so a caller that needs the options after the sandbox and its
    // ads are gone has to copy them.
    return context->options;
}

}  // namespace engine
