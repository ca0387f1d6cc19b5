// TransitionEffect: the snapping pager's per-panel effect hook. Put a derived component on a
// panel's root (that panel only) or on the pager's node (every panel). UI thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/curve.h"

namespace engine {

class Graphic;

// Every frame, for each panel whose root carries a graphic, the pager computes the panel's
// displacement from the viewport's centre (the panel's centre minus the viewport's, in reference
// units, negative to the left), maps it into 0..1 within [minDisplacement, maxDisplacement]
// (clamped), passes that through `curve` and places the result within [minValue, maxValue]; then
// it calls Apply with the graphic on the panel's root. A panel root without a graphic is skipped.
class TransitionEffect : public Component {
  public:
    // Authored.
    float minDisplacement = -540.0f;
    float maxDisplacement = 540.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Curve curve = Curve::Linear();

    // The value for a panel displaced by `displacement`.
    float ValueFor(float displacement) const;

    virtual void Apply(Graphic& graphic, float value) = 0;
};

}  // namespace engine
