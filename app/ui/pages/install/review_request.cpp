/*
 * Forwards the page's review request to ReviewRequester and adds nothing of its own.
 */
#include "app/ui/pages/install/review_request.h"

#include "app/game/review_requester.h"

namespace CoreV2::UI::InstallScreen {

void RequestStoreReview() {
    CoreV2::Core::Reviewer::ReviewRequester::RequestReview();
}

}  // namespace CoreV2::UI::InstallScreen
