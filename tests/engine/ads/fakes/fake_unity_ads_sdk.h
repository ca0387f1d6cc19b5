// A scripted Unity Ads SDK for tests: records every call and calls the listeners when the test
// says so. UI thread only.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/unity_ads_sdk.h"

namespace engine::testing {

// Stores each call with its listener, and the Fire methods later call that listener back. The
// listeners are plain pointers that this class does not own, so they must still be alive when an
// event is fired.
class FakeUnityAdsSdk : public UnityAdsSdk {
  public:
    struct LoadCall {
        std::string placementId;
        UnityAdsLoadListener* listener;
    };
    struct ShowCall {
        std::string placementId;
        UnityAdsShowListener* listener;
    };
    struct BannerLoad {
        std::string placementId;
        UnityBannerLoadOptions options;
    };

    // Does not set `initialized`; that waits for FireInitialized, so a test can look at the time
    // between the two.
    void Initialize(const std::string& id, bool test,
                    UnityAdsInitializationListener* listener) override {
        gameId = id;
        testMode = test;
        initListener = listener;
        ++initializeCalls;
    }
    bool IsInitialized() const override {
        // Counts from a const method, which is why the counter is mutable.
        ++isInitializedCalls;
        return initialized;
    }
    void Load(const std::string& placementId, UnityAdsLoadListener* listener) override {
        loads.push_back({placementId, listener});
    }
    void Show(const std::string& placementId, UnityAdsShowListener* listener) override {
        shows.push_back({placementId, listener});
    }
    void SetMetaData(const UnityMetaData& metaData) override { metaDataSent.push_back(metaData); }
    void SetBannerPosition(UnityBannerPosition position) override {
        bannerPositions.push_back(position);
    }
    void LoadBanner(const std::string& placementId, UnityBannerLoadOptions options) override {
        // The options are kept with the placement, so a test can reach whatever they carry through
        // `bannerLoads`.
        bannerLoads.push_back({placementId, std::move(options)});
    }
    void ShowBanner(const std::string& placementId, UnityBannerShowOptions options) override {
        (void)options;
        // Only the placement is recorded; the show options are dropped.
        bannerShows.push_back(placementId);
    }
    void HideBanner(bool destroy) override { bannerHides.push_back(destroy); }

    // Completes the initialisation.
    void FireInitialized() {
        // Set before the listener is called, so code that asks IsInitialized from inside the
        // callback already gets true.
        initialized = true;
        if (initListener)
            initListener->OnInitializationComplete();
    }
    // The last load of `placementId` completes.
    void FireLoaded(const std::string& placementId) {
        // The load is not removed afterwards, so firing again reaches the same listener. A
        // placement that was never loaded throws.
        LastLoad(placementId).listener->OnUnityAdsAdLoaded(placementId);
    }
    void FireLoadFailed(const std::string& placementId) {
        LastLoad(placementId)
            .listener->OnUnityAdsFailedToLoad(placementId, UnityAdsLoadError::NoFill, "No fill");
    }
    // The last show completes or fails.
    void FireShowComplete(UnityAdsShowCompletionState state) {
        const ShowCall& show = LastShow();
        show.listener->OnUnityAdsShowComplete(show.placementId, state);
    }
    // The error is fixed to NotReady, so code that treats show errors differently is tested for
    // this one alone.
    void FireShowFailure() {
        const ShowCall& show = LastShow();
        show.listener->OnUnityAdsShowFailure(show.placementId, UnityAdsShowError::NotReady,
                                             "not ready");
    }
    int LoadCount(const std::string& placementId) const {
        // Counts every load so far, answered or not, which lets a test check for retries.
        int n = 0;
        for (const auto& l : loads)
            n += l.placementId == placementId ? 1 : 0;
        return n;
    }

    bool initialized = false;
    std::string gameId;
    // Starts as true, so reading false shows that Initialize was called with test mode off.
    bool testMode = true;
    UnityAdsInitializationListener* initListener = nullptr;
    int initializeCalls = 0;
    mutable int isInitializedCalls = 0;
    std::vector<LoadCall> loads;
    std::vector<ShowCall> shows;
    std::vector<UnityMetaData> metaDataSent;
    std::vector<UnityBannerPosition> bannerPositions;
    std::vector<BannerLoad> bannerLoads;
    std::vector<std::string> bannerShows;
    // One entry for each HideBanner call, holding its `destroy` argument, so the size gives the
    // number of calls.
    std::vector<bool> bannerHides;

  private:
    // Searches from the end, because a placement can be loaded again: after loads of a, b and a,
    // asking for a gives the third.
    const LoadCall& LastLoad(const std::string& placementId) const {
        for (auto it = loads.rbegin(); it != loads.rend(); ++it) {
            if (it->placementId == placementId)
                return *it;
        }
        throw std::logic_error("no load of " + placementId);
    }
    // Looks at the newest show whatever its placement. With none recorded it throws, since calling
    // back() on an empty vector is undefined.
    const ShowCall& LastShow() const {
        if (shows.empty())
            throw std::logic_error("no show");
        return shows.back();
    }
};

}  // namespace engine::testing
