// CanvasScaler: the root of the UI's layout. The app lays out in reference units: the screen is
// 540 units wide and as tall as its shape makes it (540x1200 on a 20:9 phone), which the Canvas
// scales to the window; the scaler also keeps the screen's safe area, given from outside, and the
// phone-wide column that content keeps on a wider screen. UI thread only.
#pragma once

#include "engine/scene/rect_transform.h"
#include "engine/ui/draw/geometry.h"
#include "engine/ui/draw/view_mapping.h"

namespace engine {

class SceneChanges;

// Distances from the reference area's edges, in reference units.
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const Insets&, const Insets&) = default;
};

// Report: the root covers the whole reference area and the safe area is only reported (a safe-zone
// fitter in the scene stretches its own node over it). InsetRoot: the root itself is the safe area.
enum class SafeAreaPolicy { Report, InsetRoot };

class CanvasScaler {
  public:
    static constexpr Size kDefaultReference{540.0f, 1200.0f};
    // Every screen is this many units wide, as far as content goes: a phone of about 360 dp.
    static constexpr float kReferenceWidth = 540.0f;
    // The shortest screen content is laid out for: a 3:4 tablet held upright. A screen wider than
    // 3:4 (a tablet on its side, a desktop window) is this tall and wider than the content, which
    // keeps a phone's width in the middle (ContentRect).
    static constexpr float kMinReferenceHeight = 720.0f;

    // The reference area for a screen of `screen` pixels (or window units: only the shape
    // counts): 540 wide and as tall as the shape makes it, in whole units; a screen wider than
    // 3:4 is 720 tall and as wide as its shape makes it. An empty size gives the default.
    static Size ReferenceFor(PixelSize screen);

    explicit CanvasScaler(Size reference = kDefaultReference,
                          SafeAreaPolicy policy = SafeAreaPolicy::Report);

    // The scene whose UI this scaler roots: a changed safe area marks it changed, since components
    // read the safe area and the desktop shades the insets. Null (the default) marks nothing.
    void ReportChangesTo(SceneChanges* sceneChanges) { changes = sceneChanges; }

    Size ReferenceSize() const { return reference; }
    void SetReferenceSize(Size size) { reference = size; }
    SafeAreaPolicy Policy() const { return policy; }
    void SetPolicy(SafeAreaPolicy value) { policy = value; }

    // The safe area as insets from the reference area's edges (negative values count as 0).
    void SetSafeAreaInsets(Insets insets);
    // The safe area as a rectangle of output pixels (top-left origin), mapped through the canvas's
    // mapping and cut to the reference area.
    void SetSafeAreaPixels(const Rect& pixels, const ViewMapping& mapping);
    Insets SafeAreaInsets() const { return insets; }

    // The whole reference area: what "the screen" is to the layout.
    Rect ScreenRect() const { return Rect{0.0f, 0.0f, reference.w, reference.h}; }
    // The part of the screen content is laid out in: the whole screen, or on a screen wider than
    // 3:4 a 3:4 column in its middle (540 units wide on the screens ReferenceFor gives; whole
    // units from the left edge).
    Rect ContentRect() const;
    // The safe area in reference units (y down).
    Rect SafeArea() const;
    // The safe area as anchors of a node that stretches over the content area (fractions, y
    // down): what a safe-zone fitter puts on its node.
    Vec2 SafeAnchorMin() const;
    Vec2 SafeAnchorMax() const;
    // The rectangle the scene root's children are laid out in: the content area, cut to the safe
    // area with InsetRoot (see SafeAreaPolicy). The root itself covers the whole screen, so that
    // its background fills the sides of a wide screen.
    Rect RootRect() const;

  private:
    Size reference;
    SafeAreaPolicy policy;
    Insets insets;
    SceneChanges* changes = nullptr;
};

}  // namespace engine
