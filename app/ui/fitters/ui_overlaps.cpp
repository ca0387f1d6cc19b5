#include "app/ui/fitters/ui_overlaps.h"

#include "engine/ui/box_collider.h"
#include "engine/ui/rect_layout.h"

bool UIOverlaps::Overlaps(const engine::SceneObject& rectTransform1,
                          const engine::SceneObject& rectTransform2) {
    return engine::RectsOverlap(engine::RectLayout::WorldRect(rectTransform1),
                                engine::RectLayout::WorldRect(rectTransform2));
}

bool UIOverlaps::OverlapsFully(const engine::SceneObject& rectTransform1,
                               const engine::SceneObject& rectTransform2) {
    const engine::Rect a = engine::RectLayout::WorldRect(rectTransform1);
    const engine::Rect b = engine::RectLayout::WorldRect(rectTransform2);
    // The rectangle itself, then its edges as rectangles of no thickness: the lower edge, the
    // left, the upper and the right (y grows downwards, so the lower edge has the larger y).
    const engine::Rect tests[] = {a,
                                  {a.x, a.Bottom(), a.w, 0.0f},
                                  {a.x, a.y, 0.0f, a.h},
                                  {a.x, a.y, a.w, 0.0f},
                                  {a.Right(), a.y, 0.0f, a.h}};
    for (const engine::Rect& test : tests) {
        if (!engine::RectsOverlap(b, test))
            return false;
    }
    return true;
}
