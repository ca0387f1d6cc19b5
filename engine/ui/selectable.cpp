/*
 * Tracks whether a press is held and colours up to two graphics to match. The methods that change
 * the state end in RefreshTint, which picks both tints afresh from the two flags; writing
 * `pressable` or a colour field directly shows nothing until it next runs.
 */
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
    // Otherwise the widget would look pressed when made pressable again.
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
    const bool disabled = !pressable;
    // Not pressable wins over pressed.
    if (targetGraphic != nullptr)
        targetGraphic->SetTint(disabled ? disabledColor : pressed ? pressedColor : normalColor);
    if (labelGraphic != nullptr)
        labelGraphic->SetTint(disabled  ? labelDisabledColor
                              : pressed ? labelPressedColor
                                        : labelNormalColor);
}

}  // namespace engine
