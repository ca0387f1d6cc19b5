// ToggleGroup: keeps at most one of its member toggles on. UI thread only.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Toggle;

// Membership is kept by the toggles (Toggle::SetGroup, or the toggle's authored `group`). The
// group acts only while it and the toggle being switched are active. On its first frame a group
// that does not allow switching off and has no member on switches its first member on, and one
// with several members on keeps only the first of them on.
class ToggleGroup : public Component {
  public:
    // Authored: whether the last toggle that is on may be switched off.
    bool allowSwitchOff = false;

    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    const std::vector<Toggle*>& Toggles() const { return toggles; }
    bool AnyTogglesOn() const;
    // The members that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    // The first member that is on, or null.
    Toggle* FirstActiveToggle() const;
    // Switches every member off (notifying), even when switching off is not allowed.
    void SetAllTogglesOff();

  protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    friend class Toggle;
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Switches every member but `on` off.
    void NotifyToggleOn(Toggle& on, bool notify);

    std::vector<Toggle*> toggles;
};

}  // namespace engine
