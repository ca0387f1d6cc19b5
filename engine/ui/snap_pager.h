// SnapPager: a horizontally snapping pager. Its content node holds one child per panel; the pager
// lays the panels side by side, one viewport wide each, and comes to rest with one of them
// centred. UI thread only.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"
#include "engine/ui/layout_direction.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class SceneObject;
struct SceneTemplate;

// Panels are set up on the pager's own first frame and numbered in the order the content's
// children had then; reordering the children later (to draw one above the others) does not
// renumber them or move them. Panels added later get the next numbers.
//
// In a right-to-left layout the panels run from the right, as the layout mirrors the content:
// panel 0 sits on the right, the next one comes in from the left, and a swipe to the right shows
// it (a list of choices, such as the language picker with its arrows mirrored too). A gallery
// whose order carries meaning, such as screenshots with their dots, keeps it: its content node is
// authored with `keepLeftToRight`, so panel 0 stays on the left there.
//
// Moves: a swipe snaps to the nearest panel when released, and a fast flick goes one panel on;
// GoToPanel(i) glides there over `snapDuration` seconds of frame-clock time, starting in the
// frame's layout, so it ends on a later frame.
//
// The panel-centred event carries (new panel, previous panel). It is raised once per change: when
// the pager, moving to a panel other than the one it reported last, comes closer to the centre
// than a tenth of the viewport's width, whether a swipe or a go-to moved it. The pager's resting
// panel at set-up counts as reported, without an event; so does the first panel added to an
// empty pager.
class SnapPager : public Component, public DragHandler {
  public:
    // Authored. `content` defaults to the pager's first child; the pager's own node is the
    // viewport and clips the panels.
    SceneObject* content = nullptr;
    int startingPanel = 0;
    // Gap between two neighbouring panels' slots, reference units.
    float spacing = 0.0f;
    float snapDuration = 0.25f;
    // A release faster than this (reference units per second) flicks to the next panel.
    float flickSpeed = 300.0f;

    Signal<int, int> onPanelCentered;

    SceneObject* Content() const;
    bool IsSetUp() const { return setUp; }
    // The number of panels (before set-up: the content's children).
    int PanelCount() const;
    SceneObject* Panel(int index) const;
    // The panel the pager rests on or is moving to (while dragged: the nearest); -1 when empty.
    int CurrentPanel() const;
    // The panel reported centred last; -1 before any.
    int CenteredPanel() const { return reported; }
    bool IsMoving() const { return motion != Motion::Idle; }
    // The scroll position in panels: 0 with the first panel centred, 1 with the second...
    float Position() const { return position; }

    // Glides to panel `index`; an index outside the panels is logged and ignored. Before set-up
    // the move starts from the starting panel on the first frame.
    void GoToPanel(int index);
    // Puts panel `index` at rest at once, without a glide and without the panel-centred event
    // (as the starting panel is placed): a page shown again at the panel it was left on. An index
    // outside the panels is logged and ignored. Before set-up it becomes the starting panel.
    void JumpToPanel(int index);
    // Moves `instance` (a node of the same scene) under the content as the last panel. An
    // instance that is already a child of the content, or a panel, is moved to the back and
    // becomes the last panel. The scene root, or an ancestor of the pager, is logged and refused.
    SceneObject& AddPanel(SceneObject& instance);
    // Builds an instance of `tmpl` as the last panel.
    SceneObject& AddPanel(const SceneTemplate& tmpl);
    // Removes and destroys the last panel at once (the content's child count drops by one). When
    // the pager rested on it, it glides to the new last panel. With no panel left, a child of the
    // content that is not a panel goes instead, so "remove until the content is empty" ends.
    void RemoveLastPanel();

    DragAxes AcceptedAxes() const override { return DragAxes::Horizontal; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    // Layout pass hooks: advance the glide (frame time `now`), write the content's and panels'
    // rectangles for the current position in the UI's `direction` (which also turns the drags
    // round where the content mirrors), and, once rectangles are known, raise the event and run
    // the transition effects. NeedsReplacement says whether the viewport's width changed since
    // PlacePanels, so the caller places the panels and lays the content out again.
    void StepMotion(double now);
    void PlacePanels(LayoutDirection direction);
    bool NeedsReplacement() const;
    void AfterLayout();

  protected:
    void OnFirstFrame() override;
    void OnDeactivate() override;

  private:
    enum class Motion { Idle, Dragging, Gliding };
    struct PanelSlot {
        SceneObject* node = nullptr;
        bool stretchX = false;
        float insetLeft = 0.0f;
        float insetRight = 0.0f;
    };
    PanelSlot MakeSlot(SceneObject& node) const;
    // Drops the slots whose node has left the content or is being destroyed. Const because the
    // read accessors prune too: a panel destroyed by other code is never handed out.
    void Prune() const;
    int Nearest() const;
    float MaxPosition() const;
    void GlideTo(int index);
    void ApplyEffects();

    mutable std::vector<PanelSlot> panels;
    bool setUp = false;
    std::optional<int> pendingGoTo;
    std::optional<int> pendingJump;
    float position = 0.0f;
    int reported = -1;
    Motion motion = Motion::Idle;
    int target = 0;
    float glideFrom = 0.0f;
    double glideStart = 0.0;
    float dragStartPosition = 0.0f;
    float dragStartX = 0.0f;
    int dragStartPanel = 0;
    float placedWidth = -1.0f;
    // Whether the content lays out mirrored, as the last PlacePanels saw it: a finger moving
    // right then moves towards the later panels.
    bool runsRightToLeft = false;
};

}  // namespace engine
