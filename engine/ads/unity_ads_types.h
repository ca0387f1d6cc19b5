// Value types and listener interfaces of the Unity Ads interface. The values are for any thread;
// listeners are called on the UI thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Reason handed to OnInitializationFailed, next to a free-text message.
enum class UnityAdsInitializationError {
    Unknown,
    InternalError,
    InvalidArgument,
    AdBlockerDetected
};
// Reason handed to OnUnityAdsFailedToLoad for one placement.
enum class UnityAdsLoadError { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
// Why a show failed; how a show ended is told separately by UnityAdsShowCompletionState.
enum class UnityAdsShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Timeout
};
// How a full-screen video ended.
enum class UnityAdsShowCompletionState { Skipped, Completed, Undetermined };

// "Skipped", "Completed" or "Undetermined".
std::string_view CompletionStateName(UnityAdsShowCompletionState state);

// Passed to SetBannerPosition, since the banner load and show options carry no position.
enum class UnityBannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Center
};

// A metadata entry for the SDK: a category ("gdpr", "privacy") with keys and string values.
class UnityMetaData {
  public:
    // The category has no setter, so another category needs another object.
    explicit UnityMetaData(std::string categoryName) : category(std::move(categoryName)) {}
    // Returns the object itself so calls can be chained. Setting a key again replaces its value:
    // Set("consent", "a") then Set("consent", "b") leaves the single entry "b".
    UnityMetaData& Set(std::string key, std::string value) {
        values[std::move(key)] = std::move(value);
        return *this;
    }
    // This getter and Values() return references into the object and must not be used after it is
    // gone.
    const std::string& Category() const { return category; }
    const std::map<std::string, std::string>& Values() const { return values; }

  private:
    std::string category;
    // Iterates in key order, not in the order of the Set calls.
    std::map<std::string, std::string> values;
};

// Neither callback names the placement; a handler that needs it has to capture it.
struct UnityBannerLoadOptions {
    // Empty unless assigned, and calling an empty std::function throws, so test it before the
    // call.
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct UnityBannerShowOptions {
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
};

// Carries no placement, unlike the load and show listeners: initialization concerns the SDK as a
// whole.
class UnityAdsInitializationListener {
  public:
    virtual ~UnityAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(UnityAdsInitializationError error,
                                        const std::string& message) = 0;
};

// Both events name their placement, so one listener can serve several loads.
class UnityAdsLoadListener {
  public:
    virtual ~UnityAdsLoadListener() = default;
    virtual void OnUnityAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnUnityAdsFailedToLoad(const std::string& placementId, UnityAdsLoadError error,
                                        const std::string& message) = 0;
};

class UnityAdsShowListener {
  public:
    virtual ~UnityAdsShowListener() = default;
    virtual void OnUnityAdsShowFailure(const std::string& placementId, UnityAdsShowError error,
                                       const std::string& message) = 0;
    virtual void OnUnityAdsShowStart(const std::string& placementId) = 0;
    virtual void OnUnityAdsShowClick(const std::string& placementId) = 0;
    // Being called does not by itself mean the ad was watched to its end: `state` can also be
    // Skipped or Undetermined.
    virtual void OnUnityAdsShowComplete(const std::string& placementId,
                                        UnityAdsShowCompletionState state) = 0;
};

}  // namespace engine
