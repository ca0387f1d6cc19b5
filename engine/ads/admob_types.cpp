/*
 * Formats errors, response details and app states as text for people to read; the fields are
 * joined as they are, without escaping.
 */
#include "engine/ads/admob_types.h"

namespace engine {

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
}

std::string ResponseInfo::ToString() const {
    return "{ResponseId: " + responseId + ", Adapter: " + adapterClassName + "}";
}

std::string_view AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace engine
