// Selectable: the base of widgets the user presses (Button, Toggle): the pressable flag and the
// colour tints that show the pressed and the not-pressable look on a target graphic and,
// optionally, on a label (a button's text or icon).
// UI thread only.
#pragma once

#include "engine/ui/draw/geometry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
  public:
    // Authored. A selectable that is not pressable ignores the pointer but still blocks it.
    bool pressable = true;
    // The graphic that shows the state; the first graphic on the same node when left out.
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor{200, 200, 200, 255};
    Color disabledColor{200, 200, 200, 128};
    // Authored, optional: a second graphic that follows the state with its own tints, so a
    // button's label can change colour with its fill (dark on the accent, muted when disabled).
    Graphic* labelGraphic = nullptr;
    Color labelNormalColor = Color::White();
    Color labelPressedColor = Color::White();
    Color labelDisabledColor = Color::White();

    bool IsPressable() const { return pressable; }
    void SetPressable(bool value);
    // True between a press on the widget and its release (or the drag that cancels it).
    bool IsPressed() const { return pressed; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // Puts the tint of the current state on the target graphic.
    void RefreshTint();

  private:
    bool pressed = false;
};

}  // namespace engine
