// Recolour: a transition effect of the snapping pager that tints each panel's picture by the
// panel's distance from the pager's centre. UI thread only.
#pragma once

#include "engine/ui/draw/geometry.h"
#include "engine/ui/transition_effect.h"

// Effect value 0 gives `targetColor`, 1 gives white, and values between blend linearly; the alpha
// drawn is always opaque. The pager's hook computes the value from the authored ranges and curve.
class Recolour : public engine::TransitionEffect {
  public:
    // Authored: the tint at value 0; its alpha is not used.
    engine::Color targetColor = engine::Color::White();

    // Tints `graphic`, or the image of the screenshot item on its node when there is one (an
    // item without an image tints nothing).
    void OnTransition(engine::Graphic& graphic, float value);

    // The colour for `value`. A value outside 0..1 (an authored value range may give one) blends
    // past the ends; each channel is then held to 0..255.
    static engine::Color Blend(engine::Color target, float value);

    void Apply(engine::Graphic& graphic, float value) override { OnTransition(graphic, value); }
};
