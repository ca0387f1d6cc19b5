// Graphic: the base of every widget that draws something (Image, Text) and can be hit by the
// pointer. UI thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/draw/geometry.h"
#include "engine/ui/layout_direction.h"

namespace engine {

class Canvas;

// Multiplies two colours channel by channel (the way a button's tint darkens its graphic).
Color MultiplyColors(Color a, Color b);

class Graphic : public Component {
  public:
    // Authored: the colour of the graphic, and whether it catches the pointer. A raycast target
    // blocks whatever lies under it, even where it is transparent, so an overlay stops taps.
    Color color = Color::White();
    bool raycastTarget = true;

    Color GetColor() const { return color; }
    void SetColor(Color newColor) {
        if (color != newColor) {
            color = newColor;
            MarkSceneChanged();
        }
    }

    // The run-time tint a selectable puts on its target graphic; multiplied with `color`.
    Color Tint() const { return tint; }
    void SetTint(Color newTint) {
        if (tint != newTint) {
            tint = newTint;
            MarkSceneChanged();
        }
    }
    // A hidden graphic draws nothing but still catches the pointer (a toggle's check mark).
    bool IsShown() const { return shown; }
    void SetShown(bool show) {
        if (shown != show) {
            shown = show;
            MarkSceneChanged();
        }
    }

    // `color` times the tint: what is drawn.
    Color DrawColor() const { return MultiplyColors(color, tint); }

    // Whether drawing into `rect` paints every pixel of it opaquely, so what lies beneath needs
    // no drawing. False unless a graphic knows better.
    virtual bool CoversOpaquely() { return false; }

    // Draws the graphic into `rect`, its node's world rectangle, in reference units, for a UI
    // laid out in `direction`.
    virtual void Draw(Canvas& canvas, const Rect& rect, LayoutDirection direction) = 0;

  private:
    Color tint = Color::White();
    bool shown = true;
};

}  // namespace engine
