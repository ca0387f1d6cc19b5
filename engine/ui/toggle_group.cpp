/*
 * Keeps the exclusive-choice rule for a set of toggles that register themselves. A toggle's Set
 * calls NotifyToggleOn, which calls Set(false) on the other members; the chosen toggle is already
 * on by then, so those calls find one on and end there. Loops that call into toggles run over a
 * copy of the list, since members can leave meanwhile.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles) {
        if (t->IsOn())
            on.push_back(t);
    }
    return on;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : toggles) {
        if (t->IsOn())
            return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    // Without this, the last member on would find none other on in Toggle::Set and turn itself
    // back on.
    allowSwitchOff = true;
    // A copy: listeners may change membership.
    std::vector<Toggle*> members = toggles;
    for (Toggle* t : members)
        t->SetIsOn(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::OnFirstFrame() {
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        if (!allowSwitchOff && !toggles.empty())
            toggles.front()->SetIsOn(true);
        return;
    }
    if (on.size() > 1)
        NotifyToggleOn(*on.front(), true);
}

void ToggleGroup::OnDestroy() {
    // SetGroup(nullptr) erases the toggle from `toggles`, which would upset a loop over the list
    // itself.
    std::vector<Toggle*> members = toggles;
    for (Toggle* t : members)
        t->SetGroup(nullptr);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end())
        toggles.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    std::vector<Toggle*> members = toggles;
    for (Toggle* t : members) {
        // A listener raised earlier in this loop may have taken `t` out of the group; it then
        // keeps its state.
        if (t == &on || std::find(toggles.begin(), toggles.end(), t) == toggles.end())
            continue;
        t->Set(false, notify ? Toggle::Notify::Yes : Toggle::Notify::No);
    }
}

}  // namespace engine
