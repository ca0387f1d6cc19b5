// LayoutGroup: arranges the active children of its node in a column or a row (the base of
// VerticalLayoutGroup and HorizontalLayoutGroup). UI thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/draw/geometry.h"

namespace engine {

class SceneObject;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const Padding&, const Padding&) = default;
};

// Where the block of children sits inside the padded rectangle.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class LayoutAxis { Horizontal, Vertical };

// The group places each child one after the other along its axis with `spacing` between them.
// A child's size is its own rectangle's size unless the group controls it on that axis: along the
// axis the child then gets its preferred size (a Text's or a nested group's, else its own size),
// across it the padded width (or height) of the group. A child's own content-size fitter gives
// its preferred size on the axes the group leaves alone. The group writes the children's
// rectangles (anchors at the top-left corner, size, position) on each layout.
class LayoutGroup : public Component {
  public:
    // Authored.
    Padding padding;
    float spacing = 0.0f;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    // A vertical group's child that gives up height, down to `shrinkMinimum`, so that the group
    // fits the height of its own parent (a menu's hero picture on a short screen or beside large
    // text); what still does not fit is left to a scroll view around the group. Null: none.
    SceneObject* shrinkChild = nullptr;
    float shrinkMinimum = 0.0f;

    LayoutAxis Axis() const { return axis; }

    // What the group needs to hold its children: padding, spacing and their sizes.
    float PreferredWidth();
    float PreferredHeight(float width);
    // Writes the children's rectangles for the node's current world rectangle.
    void Arrange();
    // Whether the group sets its children's size on that axis.
    bool ControlsChildWidth() const { return controlChildWidth; }
    bool ControlsChildHeight() const { return controlChildHeight; }

  protected:
    explicit LayoutGroup(LayoutAxis layoutAxis) : axis(layoutAxis) {}

  private:
    Size ChildSize(SceneObject& child, float innerWidth, float innerHeight);
    // How much the shrink child gives up when the children take `total` along the axis.
    float Shrinking(float total, float shrinkChildHeight) const;
    LayoutAxis axis;
};

}  // namespace engine
