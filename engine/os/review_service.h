// ReviewService: the store's in-app review service, which shows its own rating dialog over the
// app in two asynchronous steps (ask for review info, then launch the flow with it). The
// interfaces are called on the UI thread; each completion runs where the service delivers it
// (the desktop sandbox posts every completion to the frame loop, so there it is the UI thread).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The codes each step completes with. Only NoError is 0; the app shows nothing for any of them.
enum class ReviewErrorCode {
    NoError = 0,
    ErrorRequestingFlow,  // the store could not prepare the flow
    ErrorLaunchingFlow,   // the flow could not be shown
    PlayStoreNotFound,    // there is no store on the device
};

// "NoError", "ErrorRequestingFlow", "ErrorLaunchingFlow", "PlayStoreNotFound".
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// What the first step hands back: an opaque ticket for one launch.
struct ReviewInfo {
    std::string id;
    // "ReviewInfo{id=...}", for the log.
    std::string ToString() const;
};

// What a launch completes with. The store says nothing of what the user did, so it is empty.
struct ReviewFlowResult {
    // "ReviewFlowResult{}", for the log.
    std::string ToString() const;
};

// One request's connection to the store. A client may be used for one request after another.
class ReviewClient {
  public:
    using InfoCallback = std::function<void(ReviewErrorCode, std::shared_ptr<const ReviewInfo>)>;
    using LaunchCallback = std::function<void(ReviewErrorCode, const ReviewFlowResult&)>;

    virtual ~ReviewClient() = default;
    // Asks for review info; `onDone` gets a code and, with NoError, the info. Returns at once.
    virtual void RequestReviewFlow(InfoCallback onDone) = 0;
    // Launches the rating dialog with `info`; `onDone` runs when the dialog is over (or could not
    // be shown). Returns at once.
    virtual void LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info,
                                  LaunchCallback onDone) = 0;
};

class ReviewService {
  public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewClient> MakeClient() = 0;
};

}  // namespace engine
