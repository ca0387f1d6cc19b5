#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"

namespace engine {

void Selectable::OnCreate() {
    if (targetGraphic == nullptr)
        targetGraphic = Object().GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnActivate() {
    RefreshTint();
}

void Selectable::OnDeactivate() {
    // A page hidden mid-press must not come back looking pressed.
    pressed = false;
    RefreshTint();
}

void Selectable::SetPressable(bool value) {
    pressable = value;
    if (!pressable)
        pressed = false;
    RefreshTint();
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    (void)event;
    if (!pressable)
        return;
    pressed = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    (void)event;
    pressed = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    if (targetGraphic == nullptr)
        return;
    if (!pressable) {
        targetGraphic->SetTint(disabledColor);
    } else if (pressed) {
        targetGraphic->SetTint(pressedColor);
    } else {
        targetGraphic->SetTint(normalColor);
    }
}

}  // namespace engine
