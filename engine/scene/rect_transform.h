// The layout rectangle that every scene object carries. UI thread only.
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// Anchors are fractions of the parent's rectangle (0,0 is its top-left corner, 1,1 its
// bottom-right; y grows downwards). With both anchors of an axis equal, `size` is the size on that
// axis and `position` places the pivot relative to the anchor point; with the anchors apart, the
// rectangle stretches between the anchored edges, `offsetMin` moving the min edge and `offsetMax`
// insetting the max edge (positive values shrink the rectangle on both sides). The layout pass
// of the UI writes the resulting world rectangle, in reference units.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};
    Vec2 offsetMin{0.0f, 0.0f};
    Vec2 offsetMax{0.0f, 0.0f};
    // Authored: the node and its subtree keep the left-to-right layout in a right-to-left UI
    // (a pager's strip of panels, a picture that must not move to the other side).
    bool keepLeftToRight = false;
    // Authored: the node is placed by its own anchors inside its parent, not by the parent's
    // layout group, and takes no room in it (an overlay over a laid-out card).
    bool ignoreLayout = false;

    // Written by layout: top-left corner and size in reference units.
    Vec2 worldPosition{0.0f, 0.0f};
    Vec2 worldSize{0.0f, 0.0f};
    // Written by the UI after a layout: the box around the world rectangles of the node and its
    // active descendants, and the scene change revision it holds for (see SceneChanges). Drawing
    // and hit-testing skip a subtree whose box misses, while nothing has changed since.
    Vec2 boundsMin{0.0f, 0.0f};
    Vec2 boundsMax{0.0f, 0.0f};
    std::uint64_t boundsRevision = 0;
};

}  // namespace engine
