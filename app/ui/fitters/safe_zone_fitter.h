// SafeZoneFitter: stretches its node's layout rectangle over the screen's safe area (the part not
// covered by notches, rounded corners or system bars) when it is created. UI thread only.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class CanvasScaler;
}

class SafeZoneFitter : public engine::Component {
  public:
    // Injected: the UI's scaler, which knows the screen and its safe area.
    engine::CanvasScaler* canvasScaler = nullptr;

  protected:
    // Sets the node's anchors to the safe area's share of the screen; its offsets stay, so a node
    // authored to stretch over a full-screen parent with zero offsets covers exactly the safe
    // area. A later change of the safe area is not followed.
    void OnCreate() override;
};
