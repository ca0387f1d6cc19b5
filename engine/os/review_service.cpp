/*
 * Gives the review codes and results a fixed text form for logs, with a fallback name for codes it
 * does not know.
 */
#include "engine/os/review_service.h"

namespace engine {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
    }
    // A value cast from an integer, such as 7, matches no case and ends here.
    return "UnknownReviewError";
}

std::string ReviewInfo::ToString() const {
    return "ReviewInfo{id=" + id + "}";
}

std::string ReviewFlowResult::ToString() const {
    return "ReviewFlowResult{}";
}

}  // namespace engine
