/*
 * Plays the store's part in posted steps. Each client call queues a lambda and returns; the lambda
 * reads the store mode when it runs, so a SetStore made in between still counts. A launch hands
 * the presenter a callback, which posts once more before the caller hears back. The lambdas refer
 * to the service and not to the client, so a client may be dropped while its request is pending.
 */
#include "engine/os/sandbox_review_service.h"

#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/loop/post_queue.h"

namespace engine {

std::string_view ReviewStoreName(ReviewStore store) {
    return store == ReviewStore::Missing ? "store-missing" : "store";
}

// Matches exactly, case included: "Store" or an empty name gives nullopt.
std::optional<ReviewStore> TryParseReviewStore(std::string_view name) {
    if (name == "store")
        return ReviewStore::Present;
    if (name == "store-missing")
        return ReviewStore::Missing;
    return std::nullopt;
}

class SandboxReviewService::Client : public ReviewClient {
  public:
    explicit Client(SandboxReviewService& owner) : service(owner) {}

    void RequestReviewFlow(InfoCallback onDone) override {
        SandboxReviewService& s = service;
        s.posts.Post([&s, onDone = std::move(onDone)] {
            if (!onDone)
                return;
            if (s.store == ReviewStore::Missing) {
                onDone(ReviewErrorCode::PlayStoreNotFound, nullptr);
                return;
            }
            auto info = std::make_shared<ReviewInfo>();
            // The counter belongs to the service, so ids do not repeat across its clients:
            // sandbox-1, then sandbox-2.
            info->id = "sandbox-" + std::to_string(s.nextInfo++);
            onDone(ReviewErrorCode::NoError, std::move(info));
        });
    }

    void LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info, LaunchCallback onDone) override {
        SandboxReviewService& s = service;
        s.posts.Post([&s, info = std::move(info), onDone = std::move(onDone)] {
            // Info handed out earlier does not help once the store is set to Missing: the launch
            // then fails just as it does with null info.
            if (info == nullptr || s.store == ReviewStore::Missing) {
                if (onDone)
                    onDone(ReviewErrorCode::ErrorLaunchingFlow, ReviewFlowResult{});
                return;
            }
            // The id is copied out, so the log line does not need the info object to live as long
            // as the sheet.
            s.presenter.ShowSheet([&s, id = info->id, onDone](const ReviewSheetOutcome& outcome) {
                log::Info("Sandbox review: " + id + " " +
                          (outcome.submitted
                               ? "submitted with " + std::to_string(outcome.stars) + " star(s)"
                               : std::string("closed without a rating")));
                // The dialog is over; like the store, the answer carries nothing of it.
                s.posts.Post([onDone] {
                    if (onDone)
                        onDone(ReviewErrorCode::NoError, ReviewFlowResult{});
                });
            });
        });
    }

  private:
    SandboxReviewService& service;
};

SandboxReviewService::SandboxReviewService(PostQueue& queue, ReviewSheetPresenter& sheet,
                                           ReviewStore storeMode)
    : posts(queue), presenter(sheet), store(storeMode) {}

std::shared_ptr<ReviewClient> SandboxReviewService::MakeClient() {
    return std::make_shared<Client>(*this);
}

}  // namespace engine
