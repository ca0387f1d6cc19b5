// UiSystem: hooks the UI of one scene into the frame loop: input routing in the input phase;
// pager and scroll motion, content-size fitters, layout rectangles, pager events and transition
// effects in the layout phase; the widgets' drawing in the draw phase. A frame in which nothing
// changed (see SceneChanges, the scene's counter) skips layout and drawing and keeps the last
// frame. The system keeps its UI's layout direction. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw/geometry.h"
#include "engine/ui/layout_direction.h"
#include "engine/ui/ui_input.h"

namespace engine {

class Canvas;
class Texture;
class Scene;
class SceneObject;

class UiSystem {
  public:
    // `canvas` may be null: layout and input still run, nothing is drawn. The scaler's reference
    // size is the canvas's when there is one.
    UiSystem(Scene& scene, Canvas* canvas);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    UiInput& Input() { return input; }
    CanvasScaler& Scaler() { return scaler; }
    Canvas* GetCanvas() const { return canvas; }

    // The colour of the reference area behind everything.
    Color Background() const { return background; }
    void SetBackground(Color color);

    // The horizontal order of this UI's layouts; a change lays out and draws the next frame.
    LayoutDirection Direction() const { return direction; }
    void SetDirection(LayoutDirection value);

    // The phases' work, callable directly (benchmarks, tools); each runs in full.
    void RunLayout();
    void Draw();

    // Whether the current frame laid out and drew; false in a frame in which nothing changed,
    // whose canvas still holds the last frame. Stages drawn over the UI and the present follow it.
    bool FrameDrawn() const { return frameDrawn; }
    // Makes the next frame lay out and draw even if nothing changed.
    void Invalidate() { forceFrame = true; }

    // A still picture of `node`: its active subtree as the last layout placed it, drawn over the
    // background at the output's scale and cut to the node's rectangle, so it matches what the
    // screen showed there. What a page that is about to be hidden leaves beneath a popup. Null
    // without a canvas. It is drawn on the canvas itself, so call it before the frame's drawing
    // (from input, routines, posts), never between the drawing and the present; the next frame
    // draws the screen again.
    std::unique_ptr<Texture> DrawStill(SceneObject& node);

    // Draws the active nodes under `root` depth first (later siblings on top), clipped by scroll
    // views' viewports and pagers, as laid out in `direction`.
    static void DrawTree(SceneObject& root, Canvas& canvas, LayoutDirection direction);

  private:
    // The authored part of a node's rectangle, as the last layout saw it.
    struct LaidOutRect {
        const SceneObject* node;
        Vec2 values[7];
    };
    void LayoutStage();
    void DrawStage();
    bool NeedsFrame() const;
    void RecordLayout();

    Scene& scene;
    Canvas* canvas;
    CanvasScaler scaler;
    UiInput input;
    Color background = Color::Black();
    LayoutDirection direction = LayoutDirection::LeftToRight;
    std::vector<int> stageIds;

    bool frameDrawn = false;
    bool forceFrame = true;
    bool moving = false;
    std::uint64_t laidOutRevision = 0;
    Rect laidOutRoot;
    PixelSize drawnOutput;
    std::vector<LaidOutRect> laidOut;
};

}  // namespace engine
