/*
 * Joins a review service that exists from start-up with a rating sheet that needs a loaded scene.
 * The service talks to `sheet`, which forwards to the widget sheet between AttachTo and Detach and
 * ends a flow at once at other times.
 */
#include "desktop/app/desktop_review.h"

#include <string>

#include "app/game/review_requester.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"

namespace desktop {

using CoreV2::Core::Reviewer::ReviewRequester;

DesktopReview::DesktopReview(engine::FrameLoop& frameLoop, engine::ReviewStore store)
    : loop(frameLoop), service(frameLoop.Posts(), sheet, store) {
    engine::log::Info("modshelf: sandbox review service with '" +
                      std::string(engine::ReviewStoreName(store)) + "'");
}

DesktopReview::~DesktopReview() {
    // Clears the requester only while it still points at this service, so one set later by another
    // owner stays.
    if (ReviewRequester::Service() == &service)
        ReviewRequester::SetService(nullptr);
    Detach();
}

void DesktopReview::BindInto(engine::DependencyContainer& container) {
    container.Bind<engine::ReviewService>(&service);
    ReviewRequester::SetService(&service);
}

void DesktopReview::AttachTo(engine::SceneObject& layer, const engine::CanvasScaler& scaler,
                             engine::BackKeyRouter* backKeys) {
    ui = std::make_unique<engine::UiReviewSheet>(layer, loop, &scaler, backKeys);
    sheet.SetTarget(ui.get());
}

void DesktopReview::Detach() {
    // The target is cleared before the widget sheet is destroyed, so the forwarder does not keep a
    // dangling pointer.
    sheet.SetTarget(nullptr);
    ui.reset();
}

void DesktopReview::LateSheet::ShowSheet(
    std::function<void(const engine::ReviewSheetOutcome&)> onDone) {
    if (target == nullptr) {
        engine::log::Warning("modshelf: a review flow was launched before the scene could draw it");
        // A default outcome still reaches the callback, so the caller is not left waiting.
        if (onDone)
            onDone(engine::ReviewSheetOutcome{});
        return;
    }
    target->ShowSheet(std::move(onDone));
}

bool DesktopReview::LateSheet::IsSheetShown() const {
    return target != nullptr && target->IsSheetShown();
}

}  // namespace desktop
