/*
 * Counts clicks from zero in memory and rewrites the label after each one, from OnCreate until
 * OnDestroy removes the listener.
 */
#include "desktop/app/demo_tap_counter.h"

#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace desktop {

void DemoTapCounter::OnCreate() {
    listened = button != nullptr ? button : GetComponent<engine::Button>();
    if (listened == nullptr) {
        engine::log::Error("DemoTapCounter: no button on '" + Object().Path() + "'");
        return;
    }
    // Wired from authored data, so the listener is a persistent one.
    listener = listened->onClick.AddPersistent([this] {
        // Counted before the label is looked at, so Count() is right without a label; the first
        // click shows "Taps: 1".
        ++count;
        if (label != nullptr)
            label->SetText(prefix + std::to_string(count));
    });
}

void DemoTapCounter::OnDestroy() {
    if (listened != nullptr)
        listened->onClick.Remove(listener);
    listened = nullptr;
}

}  // namespace desktop
