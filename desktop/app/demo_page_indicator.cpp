/*
 * Keeps a label in step with a pager by listening for its centred-panel events from OnCreate to
 * OnDestroy, with the starting text written on the first frame.
 */
#include "desktop/app/demo_page_indicator.h"

#include "engine/log/log.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/text.h"

namespace desktop {

void DemoPageIndicator::OnCreate() {
    if (pager == nullptr) {
        engine::log::Error("DemoPageIndicator: no pager on '" + Object().Path() + "'");
        return;
    }
    listener = pager->onPanelCentered.AddPersistent([this](int panel, int) { Show(panel); });
}

void DemoPageIndicator::OnFirstFrame() {
    // The resting panel at set-up raises no event; show the starting panel until one comes.
    if (pager != nullptr)
        Show(pager->CenteredPanel() >= 0 ? pager->CenteredPanel() : pager->startingPanel);
}

void DemoPageIndicator::OnDestroy() {
    if (pager != nullptr)
        pager->onPanelCentered.Remove(listener);
}

// Panels count from zero, so panel 0 of 3 reads "Panel 1 of 3" with the default prefix. The total
// is read again on each call.
void DemoPageIndicator::Show(int panel) {
    if (label != nullptr && pager != nullptr) {
        label->SetText(prefix + std::to_string(panel + 1) + " of " +
                       std::to_string(pager->PanelCount()));
    }
}

}  // namespace desktop
