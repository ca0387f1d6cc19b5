/*
 * Turns anchors, pivots, offsets and sizes into world rectangles, parents before children, because
 * a child is placed inside its parent's finished rectangle. `Run` lays out a whole tree and
 * `RunSubtree` one node within its parent's stored rectangle; both descend through `LayoutNode`.
 * There a node is fitted to its content, placed, mirrored, scrolled and written before its group
 * arranges the children. The preferred-size functions serve the fitting step, and
 * `SetSizeWithCurrentAnchors` changes only the inputs, which show at the next layout.
 */
#include "engine/ui/rect_layout.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kinds.h"

namespace engine {

namespace {

// The axes on which the parent's group has already set this node's size; the node's own fitter
// must leave those alone.
struct Controlled {
    bool width = false;
    bool height = false;
};

// With equal anchors the size is fixed and the pivot sits at anchor plus position: in a parent
// from 0 to 400, anchor 0.5, pivot 0.5, size 100 and position 10 give start 200 + 10 - 50 = 160.
// With different anchors the offsets are insets from both edges: anchors 0 and 1 with offsets 20
// and 30 give start 20 and length 350. The length is not clamped, so insets wider than the span
// make it negative.
void PlaceAxis(float parentStart, float parentSize, float anchorMin, float anchorMax, float pivot,
               float position, float size, float offsetMin, float offsetMax, float& start,
               float& length) {
    const float a = parentStart + anchorMin * parentSize;
    const float b = parentStart + anchorMax * parentSize;
    if (anchorMin == anchorMax) {
        length = size;
        start = a + position - pivot * size;
    } else {
        start = a + offsetMin;
        length = (b - offsetMax) - start;
    }
}

// The scroll view whose content `node` is: it sits on the node's parent (the viewport) or on the
// grandparent (a scroll view with a separate viewport child).
ScrollView* ScrollFor(SceneObject& node) {
    SceneObject* p = node.Parent();
    for (int level = 0; level < 2 && p != nullptr; ++level, p = p->Parent()) {
        if ((UiKinds::OnNode(*p) & kUiScrollView) == 0)
            continue;
        for (const auto& c : p->Components()) {
            if ((UiKinds::Of(*c) & kUiScrollView) == 0)
                continue;
            auto* sv = static_cast<ScrollView*>(c.get());
            // An inactive scroll view, or one that scrolls another node, does not end the search:
            // later components and the next level are still tried.
            if (sv->IsActive() && sv->Content() == &node)
                return sv;
        }
    }
    return nullptr;
}

void WriteWorld(SceneObject& node, const Rect& r) {
    node.Rect().worldPosition = {r.x, r.y};
    node.Rect().worldSize = {r.w, r.h};
}

// `r` reflected about the vertical centre line of `parent`: the rectangle the mirrored anchors
// (1 - x), pivot (1 - x), position (-x) and swapped offsets would give.
void MirrorIn(Rect& r, const Rect& parent) {
    // In a parent from 0 to 400, a rectangle at 20 with width 100 ends at 120 and moves to 280, so
    // its gap of 20 changes sides.
    r.x = parent.x + (parent.Right() - r.Right());
}

// `controlled` comes from the parent's group, and `mirror` says whether the ancestors allow
// mirroring. `parent` must be final, as nothing here is revisited after the children are placed.
void LayoutNode(SceneObject& node, const Rect& parent, Controlled controlled, bool mirror) {
    RectTransform& rt = node.Rect();
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    const std::uint32_t nodeKinds = UiKinds::OnNode(node);
    for (const auto& c : node.Components()) {
        // The node's combined kinds are tested first, so a node with neither component leaves at
        // once instead of checking each component.
        if ((nodeKinds & (kUiContentSizeFitter | kUiLayoutGroup)) == 0)
            break;
        const std::uint32_t kinds = UiKinds::Of(*c);
        if (fitter == nullptr && (kinds & kUiContentSizeFitter) != 0)
            fitter = static_cast<ContentSizeFitter*>(c.get());
        if (group == nullptr && (kinds & kUiLayoutGroup) != 0)
            group = static_cast<LayoutGroup*>(c.get());
    }
    // Only an axis with equal anchors is fitted, because a stretched axis takes its length from
    // the offsets and ignores `size`.
    if (fitter != nullptr && !controlled.width && fitter->FitsHorizontally() &&
        rt.anchorMin.x == rt.anchorMax.x) {
        rt.size.x = RectLayout::PreferredWidth(node);
    }
    Rect r = RectLayout::Place(rt, parent);
    if (fitter != nullptr && !controlled.height && fitter->FitsVertically() &&
        rt.anchorMin.y == rt.anchorMax.y) {
        // Height comes after width because it depends on it: text wrapped into a narrower `r.w`
        // needs more lines. The node is then placed again, as a new height also moves the top edge
        // unless the pivot is at 0.
        rt.size.y = RectLayout::PreferredHeight(node, r.w);
        r = RectLayout::Place(rt, parent);
    }
    // The narrowed flag is passed on to the children, so one `keepLeftToRight` node keeps its
    // whole subtree unmirrored.
    mirror = mirror && !rt.keepLeftToRight;
    if (mirror)
        MirrorIn(r, parent);
    if (ScrollView* sv = ScrollFor(node)) {
        // Applied once the content's height is known and before the rectangle is written, so that
        // all descendants move with the scrolled content.
        r.y -= sv->ResolveShift(r, RectLayout::WorldRect(*sv->Viewport()));
    }
    WriteWorld(node, r);

    Controlled forChildren;
    if (group != nullptr && group->IsActive()) {
        // `Arrange` reads this node's world rectangle and writes the children's, so it belongs
        // between `WriteWorld` and the loop. Under mirroring the loop then reflects each arranged
        // child, which reverses a row.
        group->Arrange();
        forChildren = {group->ControlsChildWidth(), group->ControlsChildHeight()};
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        SceneObject& child = *node.Child(i);
        // Inactive children are skipped and keep their last world rectangle. A child with
        // `ignoreLayout` counts as uncontrolled, so its own fitter works on both axes even inside
        // a controlling group.
        if (child.ActiveSelf())
            LayoutNode(child, r, child.Rect().ignoreLayout ? Controlled{} : forChildren, mirror);
    }
}

// Looks at the first group only: if that one is inactive, the node counts as having none.
LayoutGroup* ActiveGroup(const SceneObject& node) {
    auto* g = UiKinds::First<LayoutGroup>(node, kUiLayoutGroup);
    return g != nullptr && g->IsActive() ? g : nullptr;
}

}  // namespace

Rect RectLayout::Place(const RectTransform& rect, const Rect& parent) {
    Rect r;
    PlaceAxis(parent.x, parent.w, rect.anchorMin.x, rect.anchorMax.x, rect.pivot.x, rect.position.x,
              rect.size.x, rect.offsetMin.x, rect.offsetMax.x, r.x, r.w);
    PlaceAxis(parent.y, parent.h, rect.anchorMin.y, rect.anchorMax.y, rect.pivot.y, rect.position.y,
              rect.size.y, rect.offsetMin.y, rect.offsetMax.y, r.y, r.h);
    return r;
}

// The root takes `rootRect` as it is, without its own anchors being read. `childArea`, when given,
// replaces it only as the rectangle the children are placed in.
void RectLayout::Run(SceneObject& root, const Rect& rootRect, LayoutDirection direction,
                     std::optional<Rect> childArea) {
    WriteWorld(root, rootRect);
    const Rect area = childArea.value_or(rootRect);
    const bool mirror = RectLayout::Mirrors(root, direction);
    Controlled forChildren;
    if (LayoutGroup* group = ActiveGroup(root)) {
        group->Arrange();
        forChildren = {group->ControlsChildWidth(), group->ControlsChildHeight()};
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        SceneObject& child = *root.Child(i);
        if (child.ActiveSelf())
            LayoutNode(child, area, forChildren, mirror);
    }
}

// Needs the parent's world rectangle from an earlier layout. The parent's group is not arranged
// again, so siblings stay where they are even if this node's size changes. A node without a
// parent, or inactive in the hierarchy, is left untouched.
void RectLayout::RunSubtree(SceneObject& node, LayoutDirection direction) {
    SceneObject* parent = node.Parent();
    if (parent == nullptr || !node.ActiveInHierarchy())
        return;
    Controlled controlled;
    if (LayoutGroup* group = ActiveGroup(*parent))
        controlled = {group->ControlsChildWidth(), group->ControlsChildHeight()};
    LayoutNode(node, WorldRect(*parent), controlled, Mirrors(*parent, direction));
}

bool RectLayout::Mirrors(const SceneObject& node, LayoutDirection direction) {
    if (direction != LayoutDirection::RightToLeft)
        return false;
    // Checks the node and all its ancestors. `RunSubtree` asks about the parent, and `LayoutNode`
    // then adds the node's own flag.
    for (const SceneObject* n = &node; n != nullptr; n = n->Parent()) {
        if (n->Rect().keepLeftToRight)
            return false;
    }
    return true;
}

Rect RectLayout::WorldRect(const SceneObject& node) {
    const RectTransform& r = node.Rect();
    return Rect{r.worldPosition.x, r.worldPosition.y, r.worldSize.x, r.worldSize.y};
}

std::array<Point, 4> RectLayout::WorldCorners(const SceneObject& node) {
    const Rect r = WorldRect(node);
    // Order: bottom left, top left, top right, bottom right, with y growing downward.
    return {Point{r.x, r.Bottom()}, Point{r.x, r.y}, Point{r.Right(), r.y},
            Point{r.Right(), r.Bottom()}};
}

float RectLayout::OwnWidth(const SceneObject& node) {
    const RectTransform& r = node.Rect();
    // On a stretched axis `size` has no effect, so the length from the last layout is used; it is
    // only as recent as that layout.
    return r.anchorMin.x == r.anchorMax.x ? r.size.x : r.worldSize.x;
}

float RectLayout::OwnHeight(const SceneObject& node) {
    const RectTransform& r = node.Rect();
    return r.anchorMin.y == r.anchorMax.y ? r.size.y : r.worldSize.y;
}

void RectLayout::SetSizeWithCurrentAnchors(SceneObject& node, LayoutAxis axis, float size) {
    RectTransform& rt = node.Rect();
    const bool horizontal = axis == LayoutAxis::Horizontal;
    float& sizeOnAxis = horizontal ? rt.size.x : rt.size.y;
    const float anchorMin = horizontal ? rt.anchorMin.x : rt.anchorMin.y;
    const float anchorMax = horizontal ? rt.anchorMax.x : rt.anchorMax.y;
    if (anchorMin == anchorMax) {
        sizeOnAxis = size;
        return;
    }
    const SceneObject* parent = node.Parent();
    // Only the parent's length matters, since its start would cancel out of both offsets. A node
    // without a parent is measured against its own rectangle.
    const Rect p = parent != nullptr ? WorldRect(*parent) : WorldRect(node);
    const float parentLength = horizontal ? p.w : p.h;
    const float pivot = horizontal ? rt.pivot.x : rt.pivot.y;
    float& offsetMin = horizontal ? rt.offsetMin.x : rt.offsetMin.y;
    float& offsetMax = horizontal ? rt.offsetMax.x : rt.offsetMax.y;
    // Along the axis, from the parent's start edge.
    const float a = anchorMin * parentLength;
    const float b = anchorMax * parentLength;
    // Repeats the stretched case of `PlaceAxis`, then solves it for the offsets so that the pivot
    // point stays put. With a parent length of 400, anchors 0 and 1, offsets 20 and 30 and pivot
    // 0.5, the length is 350 and the pivot is at 195. Size 100 then starts at 145, giving offsets
    // 145 and 155.
    const float start = a + offsetMin;
    const float length = (b - offsetMax) - start;
    const float pivotAt = start + pivot * length;
    const float newStart = pivotAt - pivot * size;
    offsetMin = newStart - a;
    offsetMax = b - (newStart + size);
}

float RectLayout::PreferredWidth(SceneObject& node) {
    // A Text takes precedence over a group on the same node; a node with neither reports its own
    // width.
    if (auto* text = UiKinds::First<Text>(node, kUiText))
        return text->PreferredSize(0.0f).w;
    if (LayoutGroup* group = ActiveGroup(node))
        return group->PreferredWidth();
    return OwnWidth(node);
}

// `width` affects only a Text or an active group. `LayoutNode` passes the width already placed, so
// the result matches what will be drawn.
float RectLayout::PreferredHeight(SceneObject& node, float width) {
    if (auto* text = UiKinds::First<Text>(node, kUiText))
        return text->PreferredSize(width).h;
    if (LayoutGroup* group = ActiveGroup(node))
        return group->PreferredHeight(width);
    return OwnHeight(node);
}

}  // namespace engine
