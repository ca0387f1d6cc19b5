// ContentSizeFitter: sizes its node to its content's preferred size (a Text on the node, or the
// layout group on it) on each layout; can be switched off and on. UI thread only.
#pragma once

#include "engine/scene/component.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

// The fitter sets the rectangle's size on fitted axes whose anchors are together (a stretched axis
// takes its size from the parent). A node with neither a text nor a layout group keeps its size.
// Switched off, it leaves the size as it is; switched on again, it applies at the next layout.
class ContentSizeFitter : public Component {
  public:
    // Authored.
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    bool enabled = true;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) {
        if (enabled != value) {
            enabled = value;
            MarkSceneChanged();
        }
    }
    // True when the fitter applies on that axis at the next layout (enabled, active, fitted).
    bool FitsHorizontally() const;
    bool FitsVertically() const;
};

}  // namespace engine
