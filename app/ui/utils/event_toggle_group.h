// EventToggleGroup: manages toggles through the engine's toggle group on the same node and raises
// one event, with the toggle now on, whenever one of them is switched on. UI thread only.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

// The toggles are attached only while the component is active: activation makes each a member of
// the group and adds the handler; deactivation takes them out of every group and removes every
// run-time listener of their value-changed events (listeners authored in a template stay).
class EventToggleGroup : public engine::Component {
  public:
    // Raised with the toggle that is now on (null when none is).
    using ToggleGroupEvent = engine::Signal<engine::Toggle*>;
    ToggleGroupEvent onActiveTogglesChanged;

    // Authored; extended by AddToggle.
    std::vector<engine::Toggle*> toggles;

    // Appends `newToggle` and attaches every toggle again; nothing when it is already managed.
    void AddToggle(engine::Toggle* newToggle);
    // Empties the list only: the former toggles keep their group and their handler.
    void ClearToggles();
    // Detaches every managed toggle, then empties the list.
    void RemoveAllToggles();
    // The managed list itself.
    std::vector<engine::Toggle*>& GetToggles() { return toggles; }

    engine::ToggleGroup* Group() const { return toggleGroup; }

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    void RemoveListeners();
    void SubscribeListeners();
    void HandleToggleValueChanged(bool isOn);

    engine::ToggleGroup* toggleGroup = nullptr;
};
