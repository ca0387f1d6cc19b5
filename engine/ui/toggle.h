// Toggle: an on/off switch; a tap flips it, a ToggleGroup keeps at most one of its members on.
// UI thread only.
#pragma once

#include "engine/scene/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    // Authored: the state, the check mark shown while on (optional), the mark shown while off
    // (optional: an icon toggle that swaps pictures, such as sound on and off), and the group.
    bool isOn = false;
    Graphic* checkmark = nullptr;
    Graphic* offMark = nullptr;
    ToggleGroup* group = nullptr;

    // Raised after each change of state, with the new state; never when the state stays.
    Signal<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Sets the state and notifies when it changed. In an active group, switching on switches the
    // other members off first (each notifies), and a group that does not allow switching off keeps
    // its only toggle that is on, on.
    void SetIsOn(bool value);
    // The same without raising onValueChanged on this toggle or on the members it switches off.
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* Group() const { return group; }
    // Leaves the current group (if any) and joins `newGroup` (null: none), silently.
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(const PointerEvent& event) override;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    enum class Notify { Yes, No };
    void Set(bool value, Notify notify);
    void RefreshCheckmark();
};

}  // namespace engine
