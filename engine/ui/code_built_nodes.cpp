/*
 * Helpers for building UI nodes in code: two set a node's rectangle, one adds a centred text, and
 * one measures how far the layout root reaches past the safe area.
 */
#include "engine/ui/code_built_nodes.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace engine {

Insets OutsideSafeArea(const CanvasScaler* scaler) {
    if (scaler == nullptr)
        return {};
    const Rect root = scaler->RootRect();
    const Rect safe = scaler->SafeArea();
    // Measured from the root, not the screen: a left inset of 100 beside a column starting at 370
    // gives 0. Under InsetRoot the root is already cut to the safe area, so overlapping areas give
    // zeros.
    return Insets{std::max(0.0f, safe.x - root.x), std::max(0.0f, safe.y - root.y),
                  std::max(0.0f, root.Right() - safe.Right()),
                  std::max(0.0f, root.Bottom() - safe.Bottom())};
}

void StretchToParent(SceneObject& node) {
    auto& r = node.Rect();
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.offsetMin = {0.0f, 0.0f};
    r.offsetMax = {0.0f, 0.0f};
}

void PlaceInParent(SceneObject& node, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& r = node.Rect();
    // Equal anchors pin the node to one point of its parent, so it doesn't stretch.
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.pivot = pivot;
    r.position = position;
    r.size = size;
}

Text& AddCentredLabel(SceneObject& node, const std::string& text, float fontSize, Color color) {
    auto& label = node.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.horizontalAlign = HorizontalAlign::Center;
    label.verticalAlign = VerticalAlign::Middle;
    label.raycastTarget = false;
    return label;
}

}  // namespace engine
