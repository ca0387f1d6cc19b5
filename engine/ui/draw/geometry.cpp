/*
 * Fits content into a box by scaling both sides with the smaller axis ratio.
 */
#include "engine/ui/draw/geometry.h"

namespace engine {

Rect FitKeepAspect(Size contentSize, const Rect& box) {
    if (contentSize.w <= 0.0f || contentSize.h <= 0.0f || box.IsEmpty()) {
        return box;
    }
    // 200x100 in a 100x100 box: min(0.5, 1) gives 100x50, 25 down.
    const float scale = std::min(box.w / contentSize.w, box.h / contentSize.h);
    const float w = contentSize.w * scale;
    const float h = contentSize.h * scale;
    return Rect{box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
}

}  // namespace engine
