/*
 * Passes a pointer click on as onClick while pressable and active.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent& event) {
    (void)event;
    if (!pressable || !IsActive())
        return;
    onClick.Raise();
}

}  // namespace engine
