/*
 * Forwards a button's clicks to a static review request, from OnCreate until OnDestroy removes the
 * listener.
 */
#include "desktop/app/demo_review_button.h"

#include "app/game/review_requester.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"

namespace desktop {

void DemoReviewButton::OnCreate() {
    // The chosen button is remembered apart from `button`, so OnDestroy removes the listener from
    // the one that was wired even if `button` changes meanwhile.
    listened = button != nullptr ? button : GetComponent<engine::Button>();
    if (listened == nullptr) {
        engine::log::Error("DemoReviewButton: no button on '" + Object().Path() + "'");
        return;
    }
    // Wired from authored data, so the listener is a persistent one.
    listener = listened->onClick.AddPersistent(
        [] { CoreV2::Core::Reviewer::ReviewRequester::RequestReview(); });
}

void DemoReviewButton::OnDestroy() {
    if (listened != nullptr)
        listened->onClick.Remove(listener);
    listened = nullptr;
}

}  // namespace desktop
