#include "engine/ui/canvas_scaler.h"

#include <algorithm>

#include "engine/scene/scene_changes.h"

namespace engine {

CanvasScaler::CanvasScaler(Size referenceSize, SafeAreaPolicy safePolicy)
    : reference(referenceSize), policy(safePolicy) {}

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
    const float right = std::clamp(bottomRight.x, left, reference.w);
    const float bottom = std::clamp(bottomRight.y, top, reference.h);
    SetSafeAreaInsets(Insets{left, top, reference.w - right, reference.h - bottom});
}

Rect CanvasScaler::SafeArea() const {
    const float w = std::max(0.0f, reference.w - insets.left - insets.right);
    const float h = std::max(0.0f, reference.h - insets.top - insets.bottom);
    return Rect{insets.left, insets.top, w, h};
}

Vec2 CanvasScaler::SafeAnchorMin() const {
    const Rect s = SafeArea();
    return Vec2{reference.w > 0 ? s.x / reference.w : 0.0f,
                reference.h > 0 ? s.y / reference.h : 0.0f};
}

Vec2 CanvasScaler::SafeAnchorMax() const {
    const Rect s = SafeArea();
    return Vec2{reference.w > 0 ? s.Right() / reference.w : 1.0f,
                reference.h > 0 ? s.Bottom() / reference.h : 1.0f};
}

Rect CanvasScaler::RootRect() const {
    return policy == SafeAreaPolicy::InsetRoot ? SafeArea() : ScreenRect();
}

}  // namespace engine
