/*
 * Each frame compares the pager's current panel and panel count with the pair last handled, and on
 * a difference prefetches the pictures around that panel. The pair is recorded only after a full
 * pass, so an early return means another try next frame.
 */
#include "app/ui/items/pager_prefetch.h"

#include <algorithm>

#include "app/ui/items/scroll_snap_image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/snap_pager.h"

namespace CoreV2::UI::Items {

void PagerPrefetch::OnFrame() {
    if (pager == nullptr || !pager->IsSetUp())
        return;
    const int current = pager->CurrentPanel();
    const int count = pager->PanelCount();
    if (current < 0 || (current == doneFor && count == doneCount))
        return;
    // New panels are sized by the layout of the frame that added them; until then, wait.
    engine::SceneObject* shown = pager->Panel(current);
    if (shown == nullptr || engine::RectLayout::WorldRect(*shown).IsEmpty())
        return;
    // Clamped to the panels that exist: at panel 0 of 5 with a reach of 1 it covers 0 and 1.
    for (int i = std::max(0, current - reach); i <= std::min(count - 1, current + reach); ++i) {
        engine::SceneObject* panel = pager->Panel(i);
        auto* item = panel != nullptr ? panel->GetComponent<ScrollSnapImage>() : nullptr;
        if (item != nullptr && item->Image() != nullptr)
            item->Image()->Prefetch();
    }
    doneFor = current;
    doneCount = count;
}

// No valid panel equals -1, so the next activation prefetches again.
void PagerPrefetch::OnDeactivate() {
    doneFor = -1;
    doneCount = -1;
}

}  // namespace CoreV2::UI::Items
