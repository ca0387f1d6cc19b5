/*
 * Turns a screen's shape into a reference area and derives the layout rectangles from it. The
 * reference size, policy and insets are the only inputs kept; SafeArea, ContentRect, RootRect and
 * the anchors are recomputed from them on each call. Pixel safe areas become insets against the
 * current reference size, so that size has to be set before SetSafeAreaPixels is called.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_changes.h"

namespace engine {

CanvasScaler::CanvasScaler(Size referenceSize, SafeAreaPolicy safePolicy)
    : reference(referenceSize), policy(safePolicy) {}

Size CanvasScaler::ReferenceFor(PixelSize screen) {
    if (screen.width <= 0 || screen.height <= 0)
        return kDefaultReference;
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // 1080x2400 pixels gives 540 * 2400 / 1080 = 1200, so 540x1200. 1920x1080 gives only 304,
    // below 720, so the height is fixed and the width becomes 1280.
    const float tall = std::round(kReferenceWidth * h / w);
    if (tall >= kMinReferenceHeight)
        return Size{kReferenceWidth, tall};
    return Size{std::round(kMinReferenceHeight * w / h), kMinReferenceHeight};
}

void CanvasScaler::SetSafeAreaInsets(Insets value) {
    const Insets clamped{std::max(0.0f, value.left), std::max(0.0f, value.top),
                         std::max(0.0f, value.right), std::max(0.0f, value.bottom)};
    // Components read the safe area and the desktop shades the insets: both show in the frame.
    if (changes != nullptr && clamped != insets)
        changes->MarkDirty();
    insets = clamped;
}

void CanvasScaler::SetSafeAreaPixels(const Rect& pixels, const ViewMapping& mapping) {
    const Point topLeft = mapping.ToReference(Point{pixels.x, pixels.y});
    const Point bottomRight = mapping.ToReference(Point{pixels.Right(), pixels.Bottom()});
    const float left = std::clamp(topLeft.x, 0.0f, reference.w);
    const float top = std::clamp(topLeft.y, 0.0f, reference.h);
    // Left and top bound right and bottom from below, so a rectangle wholly off the screen
    // collapses to zero size instead of inverting.
    const float right = std::clamp(bottomRight.x, left, reference.w);
    const float bottom = std::clamp(bottomRight.y, top, reference.h);
    SetSafeAreaInsets(Insets{left, top, reference.w - right, reference.h - bottom});
}

Rect CanvasScaler::SafeArea() const {
    const float w = std::max(0.0f, reference.w - insets.left - insets.right);
    const float h = std::max(0.0f, reference.h - insets.top - insets.bottom);
    return Rect{insets.left, insets.top, w, h};
}

Rect CanvasScaler::ContentRect() const {
    // No wider than 3:4: on the screens ReferenceFor gives, 540 units.
    const float width = std::round(reference.h * kReferenceWidth / kMinReferenceHeight);
    if (reference.w <= width || width <= 0.0f)
        return ScreenRect();
    // A 1280x720 reference puts the 540-wide column at x = 370.
    return Rect{std::floor((reference.w - width) * 0.5f), 0.0f, width, reference.h};
}

namespace {

// `r` cut to `bounds`; an empty rectangle at the nearest edge when they do not meet.
Rect CutTo(const Rect& r, const Rect& bounds) {
    const float left = std::clamp(r.x, bounds.x, bounds.Right());
    const float top = std::clamp(r.y, bounds.y, bounds.Bottom());
    const float right = std::clamp(r.Right(), left, bounds.Right());
    const float bottom = std::clamp(r.Bottom(), top, bounds.Bottom());
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace

Vec2 CanvasScaler::SafeAnchorMin() const {
    const Rect c = ContentRect();
    const Rect s = CutTo(SafeArea(), c);
    // Fractions are of the content column, not the screen: on 540x1200 a top inset of 60 gives y =
    // 0.05, while on 1280x720 a left inset of 100 ends before the column and gives 0.
    return Vec2{c.w > 0 ? (s.x - c.x) / c.w : 0.0f, c.h > 0 ? (s.y - c.y) / c.h : 0.0f};
}

Vec2 CanvasScaler::SafeAnchorMax() const {
    const Rect c = ContentRect();
    const Rect s = CutTo(SafeArea(), c);
    return Vec2{c.w > 0 ? (s.Right() - c.x) / c.w : 1.0f,
                c.h > 0 ? (s.Bottom() - c.y) / c.h : 1.0f};
}

Rect CanvasScaler::RootRect() const {
    const Rect content = ContentRect();
    return policy == SafeAreaPolicy::InsetRoot ? CutTo(SafeArea(), content) : content;
}

}  // namespace engine
