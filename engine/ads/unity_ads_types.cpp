/*
 * Turns a show's completion state into literal text, so the returned view stays valid for the
 * whole run.
 */
#include "engine/ads/unity_ads_types.h"

namespace engine {

std::string_view CompletionStateName(UnityAdsShowCompletionState state) {
    switch (state) {
        case UnityAdsShowCompletionState::Skipped:
            return "Skipped";
        case UnityAdsShowCompletionState::Completed:
            return "Completed";
        // Shares the final return with values outside the enum.
        case UnityAdsShowCompletionState::Undetermined:
            break;
    }
    return "Undetermined";
}

}  // namespace engine
