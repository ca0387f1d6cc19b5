/*
 * Plays the part of an ad network in memory: requests wait in the scheduler, and their outcome is
 * decided from the options when the latency ends. A completed load sets a flag for its placement,
 * and Show uses that flag up before it hands the video to the presenter. The presenter's close and
 * skip callbacks both end in Finish, which frees the screen and posts the completion. Banners take
 * a similar path with flags of their own, but without a countdown or a completion state.
 */
#include "engine/ads/sandbox_unity_ads.h"

#include <utility>

#include "engine/log/log.h"

namespace engine {

SandboxUnityAds::SandboxUnityAds(FrameLoop& loop, AdPresenter& p, SandboxOptions o)
    : scheduler(loop), presenter(p), options(std::move(o)) {}

void SandboxUnityAds::Initialize(const std::string& gameId, bool testMode,
                                 UnityAdsInitializationListener* listener) {
    log::Info("Unity Ads sandbox: initialising game " + gameId + (testMode ? " (test mode)" : ""));
    // The timer may capture this because the scheduler is a member: its pending actions die with
    // this object.
    scheduler.After(options.initLatency, [this, gameId, listener] {
        if (gameId.empty()) {
            if (listener)
                listener->OnInitializationFailed(UnityAdsInitializationError::InvalidArgument,
                                                 "Unity Ads: empty game id");
            return;
        }
        initialized = true;
        if (listener)
            listener->OnInitializationComplete();
    });
}

void SandboxUnityAds::Load(const std::string& placementId, UnityAdsLoadListener* listener) {
    scheduler.After(options.LoadLatency(), [this, placementId, listener] {
        // Checked when the load comes due, not when it is requested. With the default latencies of
        // 0.2 s and 0.5 s, a load requested right after Initialize finds the initialisation done.
        if (!initialized) {
            if (listener)
                listener->OnUnityAdsFailedToLoad(placementId, UnityAdsLoadError::InitializeFailed,
                                                 "Unity Ads is not initialised");
            return;
        }
        if (!Fills()) {
            if (listener)
                listener->OnUnityAdsFailedToLoad(placementId, UnityAdsLoadError::NoFill,
                                                 "No fill for placement " + placementId);
            return;
        }
        loaded[placementId] = true;
        if (listener)
            listener->OnUnityAdsAdLoaded(placementId);
    });
}

void SandboxUnityAds::Show(const std::string& placementId, UnityAdsShowListener* listener) {
    // Posts the failure instead of calling the listener directly, so a caller never gets its
    // answer from inside Show. The posted action captures copies and not this object.
    auto fail = [this, placementId, listener](UnityAdsShowError error, std::string message) {
        log::Info("Unity Ads sandbox: show of " + placementId + " failed: " + message);
        scheduler.Post([placementId, listener, error, message] {
            if (listener)
                listener->OnUnityAdsShowFailure(placementId, error, message);
        });
    };
    if (!initialized) {
        fail(UnityAdsShowError::NotInitialized, "Unity Ads is not initialised");
        return;
    }
    // The flag covers this network's own video; the presenter also knows about an ad that another
    // network put on the shared screen.
    if (videoOnScreen || presenter.IsFullScreenShown()) {
        fail(UnityAdsShowError::AlreadyShowing, "Another ad is showing");
        return;
    }
    if (!IsLoaded(placementId)) {
        fail(UnityAdsShowError::NotReady, "Placement " + placementId + " is not ready");
        return;
    }
    // Used up before the forced failure below, so a rewarded show that fails under that profile
    // also needs a new Load.
    loaded[placementId] = false;
    bool rewarded = options.unityRewardedPlacements.count(placementId) != 0;
    if (rewarded && options.profile == AdsProfile::RewardedShowFail) {
        fail(UnityAdsShowError::VideoPlayerError,
             "The rewarded video failed to play (sandbox profile rewarded-show-fail)");
        return;
    }
    FullScreenAdContent content;
    content.network = AdNetwork::UnityAds;
    content.kind = rewarded ? FullScreenAdKind::Rewarded : FullScreenAdKind::Interstitial;
    content.adUnitId = placementId;
    content.countdownSeconds = rewarded ? options.rewardedCountdown : options.interstitialCountdown;
    // Only rewarded videos can be left early; an interstitial has to wait for the close button.
    content.skippable = rewarded;
    FullScreenAdCallbacks callbacks;
    // The presenter is not owned here and may keep the callbacks longer than this object lives, so
    // each one checks the token before it touches this.
    std::weak_ptr<int> token = alive;
    callbacks.onClose = [this, token, placementId, listener] {
        if (token.lock())
            Finish(placementId, listener, UnityAdsShowCompletionState::Completed);
    };
    callbacks.onSkip = [this, token, placementId, listener] {
        if (token.lock())
            Finish(placementId, listener, UnityAdsShowCompletionState::Skipped);
    };
    // Set before the presenter gets the callbacks, because Finish ignores a close or skip while
    // the flag is false.
    videoOnScreen = true;
    log::Info("Unity Ads sandbox: showing " + placementId);
    presenter.ShowFullScreen(content, std::move(callbacks));
    scheduler.Post([placementId, listener] {
        if (listener)
            listener->OnUnityAdsShowStart(placementId);
    });
}

void SandboxUnityAds::Finish(const std::string& placementId, UnityAdsShowListener* listener,
                             UnityAdsShowCompletionState state) {
    // A second close or skip for the same show stops here, so the listener gets one completion per
    // show.
    if (!videoOnScreen)
        return;
    videoOnScreen = false;
    // Hiding may clear the presenter's stored callbacks, and placementId refers to a string
    // captured in one of them. The presenter must therefore run a copy of the callback, as
    // UiAdPresenter does, to keep the reference valid for the post below.
    presenter.HideFullScreen();
    scheduler.Post([placementId, listener, state] {
        if (listener)
            listener->OnUnityAdsShowComplete(placementId, state);
    });
}

void SandboxUnityAds::SetMetaData(const UnityMetaData& data) {
    for (const auto& [key, value] : data.Values()) {
        // Category "gdpr" with key "consent" is stored under "gdpr.consent"; a later value for the
        // same pair replaces the earlier one.
        metaData[data.Category() + "." + key] = value;
        log::Info("Unity Ads sandbox: metadata " + data.Category() + "." + key + " = " + value);
    }
}

void SandboxUnityAds::LoadBanner(const std::string& placementId, UnityBannerLoadOptions opts) {
    scheduler.After(options.LoadLatency(), [this, placementId, opts] {
        if (!initialized || !Fills()) {
            if (opts.errorCallback)
                opts.errorCallback(initialized ? "No fill for placement " + placementId
                                               : "Unity Ads is not initialised");
            return;
        }
        // Showing a banner does not clear this flag, unlike a video's, so a banner hidden without
        // destroy can be shown again without a new load.
        bannerLoaded[placementId] = true;
        if (opts.loadCallback)
            opts.loadCallback();
    });
}

void SandboxUnityAds::ShowBanner(const std::string& placementId, UnityBannerShowOptions opts) {
    auto it = bannerLoaded.find(placementId);
    if (it == bannerLoaded.end() || !it->second) {
        log::Warning("Unity Ads sandbox: banner " + placementId + " is not loaded");
        return;
    }
    bannerOnScreen = placementId;
    bannerHideCallback = opts.hideCallback;
    // The empty click handler means that a tap on this banner does nothing.
    presenter.ShowBanner({AdNetwork::UnityAds, placementId, 320, 50}, {});
    if (opts.showCallback)
        scheduler.Post(opts.showCallback);
}

void SandboxUnityAds::HideBanner(bool destroy) {
    if (!bannerOnScreen.empty()) {
        presenter.HideBanner(AdNetwork::UnityAds);
        // The id is still needed as the key here, so the erase comes before the clear. After it,
        // the placement needs a new LoadBanner.
        if (destroy)
            bannerLoaded.erase(bannerOnScreen);
        bannerOnScreen.clear();
        // The exchange empties the stored callback as it posts it, so a repeated hide cannot
        // report twice.
        if (bannerHideCallback)
            scheduler.Post(std::exchange(bannerHideCallback, {}));
    }
}

std::string SandboxUnityAds::MetaDataValue(const std::string& category,
                                           const std::string& key) const {
    auto it = metaData.find(category + "." + key);
    return it == metaData.end() ? std::string() : it->second;
}

// A placement that was never loaded and one whose load has been used up both count as not loaded.
bool SandboxUnityAds::IsLoaded(const std::string& placementId) const {
    auto it = loaded.find(placementId);
    return it != loaded.end() && it->second;
}

}  // namespace engine
