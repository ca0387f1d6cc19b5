/*
 * Computes a collider's box from its node's laid-out rectangle and tests two boxes for overlap;
 * nothing is cached, so each test reads both nodes afresh.
 */
#include "engine/ui/box_collider.h"

#include "engine/scene/scene_object.h"

namespace engine {

Rect BoxCollider::WorldRect() const {
    const RectTransform& r = Object().Rect();
    // Each axis falls back separately: size {40, 0} on a 100x60 node gives a 40x60 box.
    const float w = size.x > 0.0f ? size.x : r.worldSize.x;
    const float h = size.y > 0.0f ? size.y : r.worldSize.y;
    const float cx = r.worldPosition.x + r.worldSize.x * 0.5f + offset.x;
    const float cy = r.worldPosition.y + r.worldSize.y * 0.5f + offset.y;
    return Rect{cx - w * 0.5f, cy - h * 0.5f, w, h};
}

bool BoxCollider::Overlaps(const BoxCollider& other) const {
    return RectsOverlap(WorldRect(), other.WorldRect());
}

bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.Right() > b.x && a.x < b.Right() && a.Bottom() > b.y && a.y < b.Bottom();
}

}  // namespace engine
