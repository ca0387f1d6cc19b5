// UiInput: routes pointer, wheel and key events to the widgets of a scene in the frame's input
// phase, and offers synthetic input for tests and automation scripts. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/signal.h"
#include "engine/ui/back_key_router.h"
#include "engine/ui/draw/geometry.h"
#include "engine/ui/draw/input_event.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class FrameClock;
class Scene;
class SceneObject;

// Hit testing walks the active nodes in drawing order (depth first, later siblings on top) and
// takes the last blocking graphic whose rectangle holds the point, inside the clips of the scroll
// views and pagers above it. A graphic blocks when it is a raycast target, or when it is drawn and
// paints its rectangle opaquely (Graphic::CoversOpaquely): what is hidden cannot be touched, so a
// full-screen page covers every page beneath it even where it has no widget of its own. The
// blocking graphic's node, or the nearest ancestor with pointer handlers, gets press and release,
// and a click when the release lands on the same node. A press that moves further than the drag
// threshold goes to the nearest enclosing drag handler (scroll view, pager) instead and cancels
// the click. The wheel scrolls the nearest enclosing scroll handler under the pointer. One pointer
// at a time: other fingers that go down while one is pressed are ignored.
class UiInput {
  public:
    // Reference units a press may travel before it becomes a drag.
    static constexpr float kDefaultDragThreshold = 10.0f;

    // Reads the scene's root at each use: loading a scene replaces the root object.
    UiInput(Scene& scene, const FrameClock& clock);
    // Takes the text focus away first: a field that outlives the input must not call it.
    ~UiInput();
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // Queues an event (positions in reference units); queued events run in the next Process().
    void Push(const InputEvent& event);
    // Synthetic input, queued the same way.
    void PointerDown(Point position);
    void PointerMove(Point position);
    void PointerUp(Point position);
    void Wheel(Point position, float notchesY);
    void Back();
    // Committed text for the focused field, as a keyboard would send it.
    void Type(std::string text);

    // Text focus: one text handler at a time gets the text events; those that arrive while none
    // has the focus are dropped. A press anywhere but on the focused handler's node, the enter
    // key, and Blur() end the focus. The text-input switch (SDL's text input, which brings up a
    // phone's on-screen keyboard) is told when the focus starts, moves and ends.
    void Focus(TextInputHandler& handler);
    void Blur();
    // The handler with the focus, or null.
    TextInputHandler* FocusedText() const;
    using TextInputSwitch = std::function<void(bool on, const Rect& area)>;
    void SetTextInputSwitch(TextInputSwitch onChange) { textInputSwitch = std::move(onChange); }

    // Runs the queued events in order (the frame's input phase).
    void Process();

    // Raised by every press of the back key (Escape), before the press is routed.
    Signal<>& BackKey() { return backKey; }
    // Decides who takes each press of the back key, in the input phase; see BackKeyRouter.
    BackKeyRouter& BackKeys() { return backKeys; }
    // Raised for a press that no taker took: the system's. A phone build hands it to the
    // platform, whose default back handling leaves the app; the desktop program ignores it.
    Signal<>& UnclaimedBackKey() { return unclaimedBackKey; }
    // True from the input phase in which the back key went down until the next input phase, so
    // every-frame steps of the same frame can ask instead of listening. Each active asker sees
    // the same press.
    bool BackKeyPressedThisFrame() const { return backPressed; }
    // Raised for the events that are not the widgets' business (focus, resize, quit).
    Signal<InputEvent>& OtherEvents() { return otherEvents; }

    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float units) { dragThreshold = units; }

    // The node of the top-most blocking graphic under `point`, or null.
    SceneObject* HitTest(Point point) const;
    bool IsPointerDown() const { return down; }
    bool IsDragging() const { return dragging; }

    // True for the nodes that clip their children: a scroll view's viewport and a pager.
    static bool ClipsChildren(const SceneObject& node);

  private:
    template <class Handler>
    struct Target {
        Handler* handler = nullptr;
        std::weak_ptr<const int> alive;
        bool IsLive() const;
    };

    void PushPointer(InputEventType type, Point position, bool pressed);
    void Handle(const InputEvent& event);
    void HandleText(const InputEvent& event);
    void OnDown(Point p, std::int64_t pointerId);
    void OnMove(Point p, std::int64_t pointerId);
    void OnUp(Point p, std::int64_t pointerId);
    void OnWheel(Point p, Point notches);
    PointerEvent MakeEvent(Point p) const;
    Point ReleaseVelocity(Point p) const;
    void Reset();

    Scene& scene;
    const FrameClock& clock;
    std::vector<InputEvent> queue;
    Signal<> backKey;
    BackKeyRouter backKeys;
    Signal<> unclaimedBackKey;
    Signal<InputEvent> otherEvents;
    float dragThreshold = kDefaultDragThreshold;
    bool backPressed = false;

    bool down = false;
    bool dragging = false;
    std::int64_t pointerId = 0;
    Point pressPosition;
    Point lastPosition;
    const SceneObject* pressNode = nullptr;
    std::vector<Target<PointerHandler>> pressHandlers;
    // Drag handlers from the press target upwards, nearest first, with their axes.
    std::vector<Target<DragHandler>> dragCandidates;
    Target<DragHandler> dragTarget;
    struct Sample {
        double time;
        Point position;
    };
    std::vector<Sample> samples;

    Target<TextInputHandler> focused;
    TextInputSwitch textInputSwitch;
};

}  // namespace engine
