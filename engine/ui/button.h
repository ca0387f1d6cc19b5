// Button: raises onClick when pressed and released on it while pressable. UI thread only.
#pragma once

#include "engine/scene/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    Signal<> onClick;

    // Raises onClick as a tap would (pressable or not is the caller's business).
    void Click() { onClick.Raise(); }

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
