// UIOverlaps: overlap tests between the world rectangles of two layout nodes, from their last
// layout. Stateless; UI thread only (it reads layout results).
#pragma once

namespace engine {
class SceneObject;
}

class UIOverlaps {
  public:
    // Whether the two rectangles overlap; rectangles that only touch do not.
    static bool Overlaps(const engine::SceneObject& rectTransform1,
                         const engine::SceneObject& rectTransform2);
    // Whether the first rectangle lies inside the second without touching its border: the second
    // overlaps the first and each of its four edges.
    static bool OverlapsFully(const engine::SceneObject& rectTransform1,
                              const engine::SceneObject& rectTransform2);
};
