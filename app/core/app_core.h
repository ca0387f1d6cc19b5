// AppCore: restores the saved settings at start-up, registers the game bridge's result callbacks,
// answers catalog look-ups and turns the plugin's save report into pages. UI thread only.
#pragma once

#include "engine/scene/component.h"

namespace CoreV2::Core {

class AppCore : public engine::Component {
public:
    // True until the ad manager's start-up wait has ended once; lives only for the run.
    bool IsFirstAdRun() const { return isFirstAdRun; }
    void SetIsFirstAdRun(bool value) { isFirstAdRun = value; }

private:
    bool isFirstAdRun = true;
};

}  // namespace CoreV2::Core
