// RectLayout: turns every node's RectTransform into its world rectangle (reference units, y down),
// applying content-size fitters, layout groups and scroll views on the way. UI thread only.
#pragma once

#include <array>
#include <optional>

#include "engine/scene/rect_transform.h"
#include "engine/ui/draw/geometry.h"
#include "engine/ui/layout_direction.h"

namespace engine {

class SceneObject;
enum class LayoutAxis;  // layout_group.h

// One top-down pass per call. For each active node: a fitted fixed axis first takes its preferred
// size (the width first, so a wrapped text's height is measured at its real width), then the
// rectangle is placed in the parent's, a scroll view's content is shifted by its scroll amount,
// the node's layout group writes its children's rectangles, and the children follow. Inactive
// nodes keep the rectangle of their last layout. In a right-to-left UI (LayoutDirection) each
// rectangle is then reflected within its parent's, so the whole tree mirrors, rows of a horizontal
// group run right to left, and a node with `keepLeftToRight` keeps its subtree unmirrored.
class RectLayout {
  public:
    // The rectangle `rect` gives inside `parent` (see RectTransform for the rules).
    static Rect Place(const RectTransform& rect, const Rect& parent);

    // Lays out `root` as covering `rootRect`, then all its active descendants, in the UI's
    // `direction`; the root's children are placed inside `childArea` (a wide screen's phone-wide
    // column), or inside `rootRect` without one.
    static void Run(SceneObject& root, const Rect& rootRect, LayoutDirection direction,
                    std::optional<Rect> childArea = std::nullopt);
    // Lays out `node` and its descendants again inside its parent's current world rectangle.
    static void RunSubtree(SceneObject& node, LayoutDirection direction);

    // Whether `node` lays out mirrored in a UI of `direction`: right to left, and neither it nor an
    // ancestor keeps the left-to-right layout.
    static bool Mirrors(const SceneObject& node, LayoutDirection direction);

    // The node's world rectangle from the last layout.
    static Rect WorldRect(const SceneObject& node);
    // Its four corners, in the usual order: bottom-left, top-left, top-right, bottom-right
    // (with y growing downwards, "bottom" has the larger y).
    static std::array<Point, 4> WorldCorners(const SceneObject& node);

    // The size the node's content asks for: a Text's, or its layout group's; a node with neither
    // asks for its own size.
    static float PreferredWidth(SceneObject& node);
    static float PreferredHeight(SceneObject& node, float width);
    // The node's own size on an axis: the authored size of a fixed axis, else the last world size.
    static float OwnWidth(const SceneObject& node);
    static float OwnHeight(const SceneObject& node);

    // Gives the node's rectangle `size` along `axis` from the next layout on, keeping its anchors
    // and the place of its pivot: a fixed axis takes the size; a stretched axis moves its offsets,
    // measured against the parent's rectangle from the last layout.
    static void SetSizeWithCurrentAnchors(SceneObject& node, LayoutAxis axis, float size);
};

}  // namespace engine
