#include "engine/ui/toggle.h"

#include "engine/scene/scene_changes.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::OnCreate() {
    Selectable::OnCreate();
    // The authored group is joined as if it had been set at run time.
    ToggleGroup* authored = group;
    group = nullptr;
    SetGroup(authored);
    RefreshCheckmark();
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

void Toggle::SetIsOn(bool value) {
    Set(value, Notify::Yes);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, Notify::No);
}

void Toggle::Set(bool value, Notify notify) {
    if (isOn == value)
        return;
    const bool before = isOn;
    isOn = value;
    if (group != nullptr && group->IsActive() && IsActive()) {
        if (isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            isOn = true;
            group->NotifyToggleOn(*this, notify == Notify::Yes);
        }
    }
    RefreshCheckmark();
    if (before != isOn)
        SceneChanges::MarkDirty();
    if (before != isOn && notify == Notify::Yes)
        onValueChanged.Raise(isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (group == newGroup)
        return;
    if (group != nullptr)
        group->UnregisterToggle(*this);
    group = newGroup;
    if (group != nullptr)
        group->RegisterToggle(*this);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    (void)event;
    if (!pressable || !IsActive())
        return;
    SetIsOn(!isOn);
}

void Toggle::RefreshCheckmark() {
    if (checkmark != nullptr)
        checkmark->SetShown(isOn);
    if (offMark != nullptr)
        offMark->SetShown(!isOn);
}

}  // namespace engine
