// Helpers for widgets built in code instead of from a template: the sandbox overlays (test ads,
// the rating sheet) that the desktop draws over the app. UI thread only.
#pragma once

#include <string>

#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw/geometry.h"

namespace engine {

class SceneObject;
class Text;

// How far each edge of the scene root's rectangle lies outside the screen's safe area (a notch,
// rounded corners, a gesture bar), in reference units: what an overlay built over the whole root
// must keep its controls clear of, as a safe-zone fitter keeps a page's. All zero without a scaler,
// and when the root is itself the safe area.
Insets OutsideSafeArea(const CanvasScaler* scaler);

// Makes `node` fill its parent.
void StretchToParent(SceneObject& node);

// Gives `node` a box of `size` whose pivot sits at `position` from the anchor point `anchor` of
// its parent.
void PlaceInParent(SceneObject& node, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);

// Adds a centred label that lets taps through to what lies beneath.
Text& AddCentredLabel(SceneObject& node, const std::string& text, float fontSize, Color color);

}  // namespace engine
