/*
 * Measures and places a node's active children in a row or a column. PreferredWidth and
 * PreferredHeight report the room that children, spacing and padding need; Arrange sizes the
 * children within the node's world rectangle and writes the result into their RectTransforms, so
 * that rectangle must be settled first. In a column, one chosen child can give up height when the
 * parent is too short, and measuring and placing both take that amount from Shrinking so that they
 * agree.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_kinds.h"

namespace engine {

namespace {

bool FitsH(const SceneObject& child) {
    auto* f = UiKinds::First<ContentSizeFitter>(child, kUiContentSizeFitter);
    return f != nullptr && f->FitsHorizontally();
}

bool FitsV(const SceneObject& child) {
    auto* f = UiKinds::First<ContentSizeFitter>(child, kUiContentSizeFitter);
    return f != nullptr && f->FitsVertically();
}

// Reads the enum as a grid of three per row: value 5 gives x 1.0 and y 0.5, the right edge at
// middle height.
Point AlignmentFactors(ChildAlignment a) {
    const int index = static_cast<int>(a);
    return Point{static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

// The width is settled first because a preferred height can depend on it. Controlling a child's
// size fills the inner space across the axis, but gives the preferred size along it.
Size LayoutGroup::ChildSize(SceneObject& child, float innerWidth, float innerHeight) {
    Size s;
    if (axis == LayoutAxis::Vertical) {
        s.w = controlChildWidth ? innerWidth
                                : (FitsH(child) ? RectLayout::PreferredWidth(child)
                                                : RectLayout::OwnWidth(child));
        s.h = controlChildHeight || FitsV(child) ? RectLayout::PreferredHeight(child, s.w)
                                                 : RectLayout::OwnHeight(child);
    } else {
        s.w = controlChildWidth || FitsH(child) ? RectLayout::PreferredWidth(child)
                                                : RectLayout::OwnWidth(child);
        s.h = controlChildHeight ? innerHeight
                                 : (FitsV(child) ? RectLayout::PreferredHeight(child, s.w)
                                                 : RectLayout::OwnHeight(child));
    }
    return s;
}

float LayoutGroup::Shrinking(float total, float shrinkChildHeight) const {
    const SceneObject* parent = Object().Parent();
    if (axis != LayoutAxis::Vertical || shrinkChild == nullptr || parent == nullptr)
        return 0.0f;
    // The parent is laid out before its children: its rectangle of this layout is known.
    const float room = parent->Rect().worldSize.y - padding.top - padding.bottom;
    const float over = total - room;
    // With a total of 700, room for 600 and a child of 180 with a minimum of 120, the excess is
    // 100 but only 60 is given. The inner max keeps the upper bound from falling below zero, which
    // std::clamp does not allow.
    return std::clamp(over, 0.0f, std::max(0.0f, shrinkChildHeight - shrinkMinimum));
}

float LayoutGroup::PreferredWidth() {
    float sum = 0.0f;
    float widest = 0.0f;
    int count = 0;
    for (const auto& child : Object().Children()) {
        // Inactive children and those that ignore layout take neither room nor spacing, here and
        // in the other two loops.
        if (!child->ActiveSelf() || child->Rect().ignoreLayout)
            continue;
        const float w = controlChildWidth || FitsH(*child) ? RectLayout::PreferredWidth(*child)
                                                           : RectLayout::OwnWidth(*child);
        sum += w;
        widest = std::max(widest, w);
        ++count;
    }
    // The max keeps an empty group from subtracting one spacing.
    const float inner = axis == LayoutAxis::Horizontal
                            ? sum + spacing * static_cast<float>(std::max(0, count - 1))
                            : widest;
    return padding.left + padding.right + inner;
}

float LayoutGroup::PreferredHeight(float width) {
    const float innerWidth = width - padding.left - padding.right;
    float sum = 0.0f;
    float tallest = 0.0f;
    float shrinkHeight = 0.0f;
    int count = 0;
    for (const auto& child : Object().Children()) {
        if (!child->ActiveSelf() || child->Rect().ignoreLayout)
            continue;
        Size s = ChildSize(*child, innerWidth, 0.0f);
        // ChildSize was given an inner height of 0, as the row's height is what is being measured;
        // a controlled child would return that 0, so its preferred height is asked for instead.
        if (axis == LayoutAxis::Horizontal && controlChildHeight)
            s.h = RectLayout::PreferredHeight(*child, s.w);
        if (child.get() == shrinkChild)
            shrinkHeight = s.h;
        sum += s.h;
        tallest = std::max(tallest, s.h);
        ++count;
    }
    sum += spacing * static_cast<float>(std::max(0, count - 1));
    // The sum already includes the spacing, as the total in Arrange does, so both pass Shrinking
    // the same kind of figure.
    const float inner = axis == LayoutAxis::Vertical ? sum - Shrinking(sum, shrinkHeight) : tallest;
    return padding.top + padding.bottom + inner;
}

void LayoutGroup::Arrange() {
    const RectTransform& own = Object().Rect();
    const Rect outer{own.worldPosition.x, own.worldPosition.y, own.worldSize.x, own.worldSize.y};
    const Rect inner{outer.x + padding.left, outer.y + padding.top,
                     outer.w - padding.left - padding.right,
                     outer.h - padding.top - padding.bottom};
    const Point align = AlignmentFactors(childAlignment);

    struct Item {
        SceneObject* node;
        Size size;
    };
    // Sizes are collected before anything is placed, because the starting position depends on the
    // total.
    std::vector<Item> items;
    items.reserve(Object().ChildCount());
    float total = 0.0f;
    for (const auto& child : Object().Children()) {
        if (!child->ActiveSelf() || child->Rect().ignoreLayout)
            continue;
        Item item{child.get(), ChildSize(*child, inner.w, inner.h)};
        total += axis == LayoutAxis::Vertical ? item.size.h : item.size.w;
        items.push_back(item);
    }
    if (items.size() > 1)
        total += spacing * static_cast<float>(items.size() - 1);
    for (Item& item : items) {
        if (item.node == shrinkChild) {
            const float given = Shrinking(total, item.size.h);
            item.size.h -= given;
            // The total drops by the same amount, so the alignment below works with the final
            // length.
            total -= given;
        }
    }

    // An inner height of 500 with a total of 300 and a factor of 0.5 starts 100 below the inner
    // top. Children that overflow make the spare room negative, so centred ones stick out equally
    // at both ends.
    float cursor = axis == LayoutAxis::Vertical ? inner.y + (inner.h - total) * align.y
                                                : inner.x + (inner.w - total) * align.x;
    for (const Item& item : items) {
        float x = 0.0f;
        float y = 0.0f;
        if (axis == LayoutAxis::Vertical) {
            x = inner.x + (inner.w - item.size.w) * align.x;
            y = cursor;
            cursor += item.size.h + spacing;
        } else {
            x = cursor;
            y = inner.y + (inner.h - item.size.h) * align.y;
            cursor += item.size.w + spacing;
        }
        RectTransform& r = item.node->Rect();
        // Both anchors at zero make the size absolute, so the parent's size no longer stretches
        // the child.
        r.anchorMin = {0.0f, 0.0f};
        r.anchorMax = {0.0f, 0.0f};
        r.size = {item.size.w, item.size.h};
        // The position is that of the pivot, measured from the outer corner so that padding stays
        // included: a child 40 wide, placed 10 in with a pivot of 0.5, gets 30.
        r.position = {x - outer.x + r.pivot.x * item.size.w, y - outer.y + r.pivot.y * item.size.h};
    }
}

}  // namespace engine
