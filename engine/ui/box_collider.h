// BoxCollider: a rectangle on a node for overlap tests. UI thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/draw/geometry.h"

namespace engine {

class BoxCollider : public Component {
  public:
    // Authored: the box's centre relative to the centre of the node's rectangle, and its size;
    // a size of 0 on an axis takes the node's size on that axis.
    Vec2 offset{0.0f, 0.0f};
    Vec2 size{0.0f, 0.0f};

    // The box in world (reference) units, from the last layout.
    Rect WorldRect() const;
    // Strict overlap: boxes that only touch do not overlap.
    bool Overlaps(const BoxCollider& other) const;
};

// The strict test shared by colliders and layout rectangles: edges that only touch do not count.
bool RectsOverlap(const Rect& a, const Rect& b);

}  // namespace engine
