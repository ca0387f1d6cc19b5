/*
 * Turns a panel's displacement into an effect value through a clamped 0..1 position and the curve.
 */
#include "engine/ui/transition_effect.h"

#include <algorithm>

namespace engine {

float TransitionEffect::ValueFor(float displacement) const {
    const float span = maxDisplacement - minDisplacement;
    float t = 0.0f;
    if (span != 0.0f) {
        t = std::clamp((displacement - minDisplacement) / span, 0.0f, 1.0f);
    } else {
        // An empty range becomes a step at minDisplacement, avoiding a division by zero.
        t = displacement < minDisplacement ? 0.0f : 1.0f;
    }
    return minValue + (maxValue - minValue) * curve.Evaluate(t);
}

}  // namespace engine
