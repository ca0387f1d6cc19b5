// ReviewRequester: asks the store's review service to show its rating dialog over the app, in
// two steps (review info, then the flow), logging each step's outcome. Called on the UI thread;
// its completion handlers run where the service delivers them and only log and launch.
#pragma once

namespace engine {
class ReviewService;
}

namespace CoreV2::Core::Reviewer {

// No state between calls: each request makes its own client, which the first step's completion
// handler keeps alive until the flow has been launched. Two quick presses are two independent
// requests. Nothing is shown to the user on failure and nothing is retried.
class ReviewRequester {
  public:
    // Requests review info and returns; the flow is launched when the info arrives.
    static void RequestReview();

    // The service requests go to; the desktop program sets it at start and clears it before the
    // service goes. Without one a request is logged as an error and does nothing.
    static void SetService(engine::ReviewService* service);
    static engine::ReviewService* Service();
};

}  // namespace CoreV2::Core::Reviewer
