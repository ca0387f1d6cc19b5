/*
 * Keeps a list of toggles attached to the group on its own node and turns their value changes into
 * one event. Activation and adding a toggle both detach the whole list before attaching it afresh,
 * so no listed toggle carries the handler twice.
 */
#include "app/ui/utils/event_toggle_group.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

void EventToggleGroup::OnCreate() {
    toggleGroup = GetComponent<engine::ToggleGroup>();
    if (toggleGroup == nullptr)
        engine::log::Error("EventToggleGroup: no ToggleGroup on " + Object().Path());
}

void EventToggleGroup::OnActivate() {
    RemoveListeners();
    SubscribeListeners();
}

void EventToggleGroup::OnDeactivate() {
    RemoveListeners();
}

void EventToggleGroup::AddToggle(engine::Toggle* newToggle) {
    if (newToggle == nullptr ||
        std::find(toggles.begin(), toggles.end(), newToggle) != toggles.end())
        return;
    // The new toggle joins the list before the detach, so it too loses its earlier run-time
    // listeners and group.
    toggles.push_back(newToggle);
    RemoveListeners();
    SubscribeListeners();
}

void EventToggleGroup::ClearToggles() {
    toggles.clear();
}

void EventToggleGroup::RemoveAllToggles() {
    // The detach walks the list, so it has to come before the list is emptied.
    RemoveListeners();
    ClearToggles();
}

void EventToggleGroup::RemoveListeners() {
    for (engine::Toggle* toggle : toggles) {
        if (toggle == nullptr)
            continue;
        toggle->onValueChanged.RemoveAll();
        toggle->SetGroup(nullptr);
    }
}

void EventToggleGroup::SubscribeListeners() {
    for (engine::Toggle* toggle : toggles) {
        if (toggle == nullptr)
            continue;
        toggle->SetGroup(toggleGroup);
        // The handler stays on toggles that ClearToggles() let go, so it is guarded: once this
        // component is gone it does nothing.
        toggle->onValueChanged.Add(Guard([this](bool isOn) { HandleToggleValueChanged(isOn); }));
    }
}

void EventToggleGroup::HandleToggleValueChanged(bool isOn) {
    // Moving from toggle A to toggle B changes both values; only B's switch to on passes, so the
    // event is raised once.
    if (!isOn)
        return;
    onActiveTogglesChanged.Raise(toggleGroup == nullptr ? nullptr
                                                        : toggleGroup->FirstActiveToggle());
}
