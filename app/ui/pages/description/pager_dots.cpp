/*
 * Keeps a row of dots in step with a pager by comparing its panel count and current panel with the
 * last ones shown, and sends taps on the dots back to the pager.
 */
#include "app/ui/pages/description/pager_dots.h"

#include "app/ui/pages/description/pagin_item.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/snap_pager.h"

namespace CoreV2::UI::Items {

void PagerDots::OnCreate() {
    if (pager == nullptr)
        engine::log::Error("PagerDots: no pager on '" + Object().Path() + "'");
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (dots[i] == nullptr)
            continue;
        dots[i]->SetId(static_cast<int>(i));
        dots[i]->OnItemClick = [this](int id) {
            if (pager != nullptr && id < pager->PanelCount())
                pager->GoToPanel(id);
        };
    }
}

void PagerDots::OnFrame() {
    if (pager == nullptr)
        return;
    const int count = pager->PanelCount();
    const int current = pager->CurrentPanel();
    // shownCount starts at -1, which no panel count equals, so the first frame with a pager sets
    // up every dot.
    if (count == shownCount && current == selected)
        return;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (dots[i] == nullptr)
            continue;
        const int id = static_cast<int>(i);
        // With five dots and three panels, dots 0 to 2 are shown and 3 and 4 hidden.
        dots[i]->Object().SetActive(id < count);
        dots[i]->SetSelected(id == current);
    }
    shownCount = count;
    selected = current;
}

}  // namespace CoreV2::UI::Items
