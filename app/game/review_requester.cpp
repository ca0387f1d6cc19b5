/*
 * Asks for a review in two steps: a client first fetches the review info, then launches the flow
 * with it. Each step reports to a callback, and a failure at either one is logged and ends the
 * request. The caller gets no result, and SetService must have supplied a service beforehand.
 */
#include "app/game/review_requester.h"

#include <memory>
#include <string>

#include "engine/log/log.h"
#include "engine/os/review_service.h"

namespace CoreV2::Core::Reviewer {

namespace {

// Not owned: nothing here deletes it, so whoever sets it must keep it alive while requests can be
// made, or set null again.
engine::ReviewService* service = nullptr;

std::string CodeName(engine::ReviewErrorCode code) {
    return std::string(engine::ReviewErrorCodeName(code));
}

void OnLaunched(engine::ReviewErrorCode code, const engine::ReviewFlowResult& result) {
    if (code != engine::ReviewErrorCode::NoError) {
        engine::log::Error("Review flow result error! -> " + CodeName(code));
        return;
    }
    // The app does not learn whether a review was written.
    engine::log::Info("Review flow result -> " + result.ToString());
}

}  // namespace

void ReviewRequester::SetService(engine::ReviewService* newService) {
    service = newService;
}

engine::ReviewService* ReviewRequester::Service() {
    return service;
}

void ReviewRequester::RequestReview() {
    if (service == nullptr) {
        engine::log::Error("ReviewRequester: no review service");
        return;
    }
    std::shared_ptr<engine::ReviewClient> client = service->MakeClient();
    if (client == nullptr) {
        engine::log::Error("ReviewRequester: the review service gave no client");
        return;
    }
    // The callback holds its own reference to the client, which keeps it alive for the launch
    // after RequestReview has returned.
    client->RequestReviewFlow(
        [client](engine::ReviewErrorCode code, std::shared_ptr<const engine::ReviewInfo> info) {
            if (code != engine::ReviewErrorCode::NoError) {
                engine::log::Error("Review flow info error! -> " + CodeName(code));
                return;
            }
            // A flow launched without its ticket cannot show anything; say so instead.
            if (info == nullptr) {
                engine::log::Error("Review flow info error! -> no review info");
                return;
            }
            engine::log::Info("Review flow info -> " + info->ToString());
            client->LaunchReviewFlow(info, OnLaunched);
        });
}

}  // namespace CoreV2::Core::Reviewer
