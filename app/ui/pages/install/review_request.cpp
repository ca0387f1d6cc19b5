#include "app/ui/pages/install/review_request.h"

#include "engine/log/log.h"

namespace CoreV2::UI::InstallScreen {

void RequestStoreReview() {
    // FIXME: call CoreV2::Core::Reviewer::ReviewRequester::RequestReview() once the review
    // requester is part of the build; until then the press is only logged.
    engine::log::Warning("InstallScreenResultController: no review service in this build");
}

}  // namespace CoreV2::UI::InstallScreen
