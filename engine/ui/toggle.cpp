#include "engine/ui/toggle.h"

#include <vector>

#include "engine/ui/graphic.h"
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
        MarkSceneChanged();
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

namespace {

// Shows or hides `mark` with the graphics under it: a check mark built of a fill with an icon on
// it must vanish whole, or the icon stays drawn over an empty box. The toggle's own node keeps its
// children (they hold the marks), and `other` (the opposite mark) is left alone.
void ShowMark(Graphic& mark, bool show, const SceneObject& toggleNode, const Graphic* other) {
    mark.SetShown(show);
    if (&mark.Object() == &toggleNode)
        return;
    std::vector<const SceneObject*> pending{&mark.Object()};
    while (!pending.empty()) {
        const SceneObject* node = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            const SceneObject* child = node->Child(i);
            for (const auto& component : child->Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (graphic != nullptr && graphic != other)
                    graphic->SetShown(show);
            }
            pending.push_back(child);
        }
    }
}

}  // namespace

void Toggle::RefreshCheckmark() {
    if (checkmark != nullptr)
        ShowMark(*checkmark, isOn, Object(), offMark);
    if (offMark != nullptr)
        ShowMark(*offMark, !isOn, Object(), checkmark);
}

}  // namespace engine
