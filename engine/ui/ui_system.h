// UiSystem: hooks the UI of one scene into the frame loop: input routing in the input phase;
// pager and scroll motion, content-size fitters, layout rectangles, pager events and transition
// effects in the layout phase; the widgets' drawing in the draw phase. UI thread only.
#pragma once

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw/geometry.h"
#include "engine/ui/ui_input.h"

namespace engine {

class Canvas;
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
    void SetBackground(Color color) { background = color; }

    // The phases' work, callable directly (benchmarks, tools).
    void RunLayout();
    void Draw();

    // Draws the active nodes under `root` depth first (later siblings on top), clipped by scroll
    // views' viewports and pagers.
    static void DrawTree(SceneObject& root, Canvas& canvas);

  private:
    Scene& scene;
    Canvas* canvas;
    CanvasScaler scaler;
    UiInput input;
    Color background = Color::Black();
    std::vector<int> stageIds;
};

}  // namespace engine
