// Helpers for widgets built in code instead of from a template: the sandbox overlays (test ads,
// the rating sheet) that the desktop draws over the app. UI thread only.
#pragma once

#include <string>

#include "engine/scene/rect_transform.h"
#include "engine/ui/draw/geometry.h"

namespace engine {

class SceneObject;
class Text;

// Makes `node` fill its parent.
void StretchToParent(SceneObject& node);

// Gives `node` a box of `size` whose pivot sits at `position` from the anchor point `anchor` of
// its parent.
void PlaceInParent(SceneObject& node, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);

// Adds a centred label that lets taps through to what lies beneath.
Text& AddCentredLabel(SceneObject& node, const std::string& text, float fontSize, Color color);

}  // namespace engine
