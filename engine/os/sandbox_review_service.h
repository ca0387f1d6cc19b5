// SandboxReviewService: our own review service for desktop and headless runs. It hands out review
// info, or answers "store not present" when set so, and launches the flow by showing a rating
// sheet through a ReviewSheetPresenter. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/os/review_service.h"

namespace engine {

class PostQueue;

// Whether the sandbox behaves as a device with the store or without it.
enum class ReviewStore { Present, Missing };

// "store" / "store-missing": the names the command line takes.
std::string_view ReviewStoreName(ReviewStore store);
std::optional<ReviewStore> TryParseReviewStore(std::string_view name);

// What the user did on the rating sheet. The sandbox logs it; the app never learns it.
struct ReviewSheetOutcome {
    bool submitted = false;
    int stars = 0;  // 0 when none was picked
};

// Draws the rating sheet. UI thread only.
class ReviewSheetPresenter {
  public:
    virtual ~ReviewSheetPresenter() = default;
    // Shows the sheet; `onDone` runs once when the user submits or closes it. A sheet asked for
    // while one is shown is the same sheet: every `onDone` runs when it goes.
    virtual void ShowSheet(std::function<void(const ReviewSheetOutcome&)> onDone) = 0;
    virtual bool IsSheetShown() const = 0;
};

// Every completion is posted to `posts`, so it runs on the UI thread in a later frame, as a real
// store answers later. The queue and the presenter must outlive the service and its clients.
class SandboxReviewService : public ReviewService {
  public:
    SandboxReviewService(PostQueue& posts, ReviewSheetPresenter& presenter,
                         ReviewStore store = ReviewStore::Present);

    std::shared_ptr<ReviewClient> MakeClient() override;

    ReviewStore Store() const { return store; }
    void SetStore(ReviewStore newStore) { store = newStore; }

  private:
    class Client;

    PostQueue& posts;
    ReviewSheetPresenter& presenter;
    ReviewStore store;
    std::uint64_t nextInfo = 1;
};

}  // namespace engine
