/*
 * Turns queued input events into calls on the widgets of a scene. Events wait in a queue until
 * Process() swaps it out and handles them one by one. A press hit-tests the tree and records the
 * nearest pointer handlers and the drag handlers above the hit. Later moves either leave it a
 * press or hand it to one drag target, and the release ends in a click or the end of the drag.
 * Press state is shared by these steps and cleared by Reset(). Handlers are kept with an alive
 * token, because a callback may destroy or disable others.
 */
#include "engine/ui/ui_input.h"

#include <exception>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/loop/frame_clock.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/ui_kinds.h"

namespace engine {

namespace {

// How far back the release velocity looks.
constexpr double kVelocityWindow = 0.1;

// The last branch takes any type not named above it, so another handler interface needs a branch
// of its own.
template <class Handler>
constexpr std::uint32_t KindOf() {
    if constexpr (std::is_same_v<Handler, PointerHandler>)
        return kUiPointerHandler;
    else if constexpr (std::is_same_v<Handler, DragHandler>)
        return kUiDragHandler;
    else
        return kUiScrollHandler;
}

// The node's stored kind bits turn away nodes without such a handler before a component is looked
// at. Inactive components are left out, and the result keeps component order.
template <class Handler>
std::vector<Handler*> HandlersOn(const SceneObject& node) {
    std::vector<Handler*> found;
    if ((UiKinds::OnNode(node) & KindOf<Handler>()) == 0)
        return found;
    for (const auto& c : node.Components()) {
        if (!c->IsActive() || (UiKinds::Of(*c) & KindOf<Handler>()) == 0)
            continue;
        if (auto* h = dynamic_cast<Handler*>(c.get()))
            found.push_back(h);
    }
    return found;
}

// A graphic that paints its whole rectangle opaquely hides what lies beneath it, so a press there
// must not reach it either: a person only touches what they see. This is what keeps a full-screen
// page that is not a raycast target (a page's ground) from letting taps through to a page under it.
bool HidesWhatIsBeneath(Graphic& graphic) {
    return graphic.IsShown() && graphic.CoversOpaquely();
}

// `revision` is the scene's change revision: boxes of bounds recorded at another are stale.
void HitNode(const SceneObject& node, Point p, const Rect& clip, std::uint64_t revision,
             const SceneObject*& hit) {
    if (!node.ActiveSelf())
        return;
    // Nothing below a node whose box of bounds misses the point can be hit (see RectTransform).
    const RectTransform& rt = node.Rect();
    // The box is half open, so a point at boundsMax misses, and an empty box (min equal to max)
    // misses every point. With a stale box the walk goes on to the full test.
    if (rt.boundsRevision == revision && !(p.x >= rt.boundsMin.x && p.x < rt.boundsMax.x &&
                                           p.y >= rt.boundsMin.y && p.y < rt.boundsMax.y)) {
        return;
    }
    const Rect rect = RectLayout::WorldRect(node);
    // This decides only about the node's own graphics. Children are visited even when the point
    // lies outside this rectangle, since they may reach beyond it.
    const bool inside = clip.Contains(p) && rect.Contains(p);
    if (inside && (UiKinds::OnNode(node) & kUiGraphic) != 0) {
        for (const auto& c : node.Components()) {
            if ((UiKinds::Of(*c) & kUiGraphic) == 0)
                continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (g->IsActive() && (g->raycastTarget || HidesWhatIsBeneath(*g))) {
                // Overwrites a hit found earlier: nodes visited later are drawn on top. One
                // blocking graphic settles the node, but its children may still replace it.
                hit = &node;
                break;
            }
        }
    }
    Rect childClip = clip;
    // Narrows the clip for the subtree only. With a clip from x 0 to 100 and a viewport from 80 to
    // 200, children can be hit from 80 to 100, even where their rectangles go on to 200.
    if (UiInput::ClipsChildren(node)) {
        childClip = clip.Intersect(rect);
        if (childClip.IsEmpty())
            return;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        HitNode(*node.Child(i), p, childClip, revision, hit);
}

bool Fits(DragAxes axes, bool horizontal) {
    if (axes == DragAxes::Both)
        return true;
    return horizontal ? axes == DragAxes::Horizontal : axes == DragAxes::Vertical;
}

}  // namespace

// The token is tested before the handler is touched, since a cast on a destroyed object is
// undefined. An inactive component does not count as live either.
template <class Handler>
bool UiInput::Target<Handler>::IsLive() const {
    if (handler == nullptr || alive.expired())
        return false;
    const auto* component = dynamic_cast<const Component*>(handler);
    return component != nullptr && component->IsActive();
}

UiInput::UiInput(Scene& ownerScene, const FrameClock& frameClock)
    : scene(ownerScene), clock(frameClock) {}

UiInput::~UiInput() {
    if (TextInputHandler* text = FocusedText()) {
        // Cleared before the call, so a handler that asks FocusedText() from it finds no focus.
        focused = {};
        text->OnFocusChanged(false);
    }
}

void UiInput::Push(const InputEvent& event) {
    queue.push_back(event);
}

void UiInput::PushPointer(InputEventType type, Point position, bool pressed) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.pressed = pressed;
    Push(e);
}

void UiInput::PointerDown(Point position) {
    PushPointer(InputEventType::PointerDown, position, true);
}

// The pressed flag is the state at queueing time, so a move queued right behind an unprocessed
// PointerDown() carries false. OnMove() does not read it and goes by the state at processing time.
void UiInput::PointerMove(Point position) {
    PushPointer(InputEventType::PointerMove, position, down);
}

void UiInput::PointerUp(Point position) {
    PushPointer(InputEventType::PointerUp, position, false);
}

void UiInput::Wheel(Point position, float notchesY) {
    InputEvent e;
    e.type = InputEventType::Wheel;
    e.position = position;
    e.wheel = Point{0.0f, notchesY};
    Push(e);
}

void UiInput::Back() {
    InputEvent e;
    e.type = InputEventType::Back;
    Push(e);
}

// The receiver is looked up when the event is processed, not here: text queued behind a press that
// focuses a field reaches that field.
void UiInput::Type(std::string text) {
    InputEvent e;
    e.type = InputEventType::TextInput;
    e.text = std::move(text);
    Push(e);
}

void UiInput::Focus(TextInputHandler& handler) {
    TextInputHandler* before = FocusedText();
    if (before == &handler)
        return;
    // The new focus is in place before any callback runs, so the handler losing it already sees
    // its successor in FocusedText(). When focus moves between fields the switch gets no "off",
    // only "on" with the new area.
    focused = {&handler, handler.AliveToken()};
    if (before != nullptr)
        before->OnFocusChanged(false);
    if (textInputSwitch)
        textInputSwitch(true, handler.TextArea());
    handler.OnFocusChanged(true);
    scene.Changes().MarkDirty();
}

void UiInput::Blur() {
    TextInputHandler* before = FocusedText();
    // Differs from `before` when the focused handler has been destroyed: nobody is left to notify,
    // but the text-input switch must still be turned off.
    const bool had = focused.handler != nullptr;
    focused = {};
    if (!had)
        return;
    if (textInputSwitch)
        textInputSwitch(false, Rect{});
    if (before != nullptr)
        before->OnFocusChanged(false);
    scene.Changes().MarkDirty();
}

TextInputHandler* UiInput::FocusedText() const {
    // A destroyed handler has lost its focus; an inactive one keeps it until it says otherwise.
    if (focused.handler == nullptr || focused.alive.expired())
        return nullptr;
    return focused.handler;
}

void UiInput::Process() {
    // Handlers may queue more input (a script step); that waits for the next frame.
    std::vector<InputEvent> events;
    events.swap(queue);
    backPressed = false;
    for (const InputEvent& e : events) {
        // A handler's failure (a failed look-up behind a button) ends that handler only: it is
        // logged and the app goes on with the next event.
        try {
            Handle(e);
        } catch (const std::exception& error) {
            log::Error(std::string("Input handler failed: ") + error.what());
        }
        // Handlers may write widget fields directly; a frame with input is laid out and drawn.
        // A hover (a move without a press) changes nothing.
        if (e.type != InputEventType::PointerMove || down)
            scene.Changes().MarkDirty();
    }
}

void UiInput::Handle(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerDown:
            OnDown(event.position, event.pointerId);
            break;
        case InputEventType::PointerMove:
            OnMove(event.position, event.pointerId);
            break;
        case InputEventType::PointerUp:
            OnUp(event.position, event.pointerId);
            break;
        case InputEventType::Wheel:
            OnWheel(event.position, event.wheel);
            break;
        case InputEventType::TextInput:
        case InputEventType::TextEditing:
        case InputEventType::Backspace:
        case InputEventType::Enter:
            HandleText(event);
            break;
        case InputEventType::Back:
            // Set ahead of the signals, so a listener that asks BackKeyPressedThisFrame() gets
            // true.
            backPressed = true;
            backKey.Raise();
            if (!backKeys.Route())
                unclaimedBackKey.Raise();
            break;
        default:
            otherEvents.Raise(event);
            break;
    }
}

void UiInput::HandleText(const InputEvent& event) {
    // Looked up afresh for each event: text behind an Enter in the same batch is dropped unless a
    // handler took the focus in between.
    TextInputHandler* target = FocusedText();
    if (target == nullptr)
        return;
    switch (event.type) {
        case InputEventType::TextInput:
            target->OnTextInput(event.text);
            break;
        case InputEventType::TextEditing:
            target->OnTextEditing(event.text);
            break;
        case InputEventType::Backspace:
            target->OnBackspace();
            break;
        default:
            // The enter key, or a phone keyboard's done key, ends the entry.
            Blur();
            break;
    }
}

// A scroll view's viewport is recognised when it is the scroll view's own node or a direct child
// of it, so only the node and its parent are searched. DrawNode() asks the same question, which
// keeps touch and drawing clipped alike.
bool UiInput::ClipsChildren(const SceneObject& node) {
    const SceneObject* parent = node.Parent();
    if ((UiKinds::OnNode(node) & (kUiSnapPager | kUiScrollView)) == 0 &&
        (parent == nullptr || (UiKinds::OnNode(*parent) & kUiScrollView) == 0)) {
        return false;
    }
    for (const auto& c : node.Components()) {
        const std::uint32_t kinds = UiKinds::Of(*c);
        if ((kinds & (kUiSnapPager | kUiScrollView)) == 0 || !c->IsActive())
            continue;
        if ((kinds & kUiSnapPager) != 0)
            return true;
        // A scroll view whose viewport is a child node does not make its own node clip; the child
        // answers for itself through the parent search below.
        if (static_cast<const ScrollView*>(c.get())->Viewport() == &node)
            return true;
    }
    if (parent != nullptr) {
        for (const auto& c : parent->Components()) {
            if ((UiKinds::Of(*c) & kUiScrollView) == 0 || !c->IsActive())
                continue;
            if (static_cast<const ScrollView*>(c.get())->Viewport() == &node)
                return true;
        }
    }
    return false;
}

SceneObject* UiInput::HitTest(Point point) const {
    const SceneObject* hit = nullptr;
    // Spans -1e9 to 1e9 on both axes, so the walk starts with no clip in effect.
    const Rect everything{-1e9f, -1e9f, 2e9f, 2e9f};
    HitNode(scene.Root(), point, everything, scene.Changes().Revision(), hit);
    return const_cast<SceneObject*>(hit);
}

// The delta is measured from lastPosition, so this must run before OnMove() stores the new point.
// With a last point of (104, 100) and p at (110, 100) the delta is (6, 0).
PointerEvent UiInput::MakeEvent(Point p) const {
    PointerEvent e;
    e.position = p;
    e.pressPosition = pressPosition;
    e.delta = Point{p.x - lastPosition.x, p.y - lastPosition.y};
    return e;
}

void UiInput::OnDown(Point p, std::int64_t id) {
    if (down)
        return;
    Reset();
    down = true;
    pointerId = id;
    pressPosition = p;
    lastPosition = p;
    samples.push_back({clock.Time(), p});
    SceneObject* hit = HitTest(p);
    // For a button in a scroll view in a pager, the button's node becomes the press node and the
    // scroll view and pager become drag candidates, in that order. With no hit nothing is
    // collected, yet the focus check below still runs.
    for (SceneObject* node = hit; node != nullptr; node = node->Parent()) {
        if (pressNode == nullptr) {
            auto handlers = HandlersOn<PointerHandler>(*node);
            if (!handlers.empty()) {
                pressNode = node;
                for (PointerHandler* h : handlers)
                    pressHandlers.push_back({h, h->AliveToken()});
            }
        }
        for (DragHandler* h : HandlersOn<DragHandler>(*node))
            dragCandidates.push_back({h, h->AliveToken()});
    }
    // A press elsewhere ends the text focus (and puts a phone's keyboard away).
    if (TextInputHandler* text = FocusedText()) {
        // The handler interfaces are different bases, so both sides are converted to Component
        // before their addresses are compared.
        const auto* owner = dynamic_cast<const Component*>(text);
        bool onFocused = false;
        for (const auto& t : pressHandlers)
            onFocused = onFocused || dynamic_cast<const Component*>(t.handler) == owner;
        // Done before the OnPointerDown calls, so a field that takes the focus in its own callback
        // keeps it.
        if (!onFocused)
            Blur();
    }
    const PointerEvent e = MakeEvent(p);
    // Iterates a copy, so that a change to the member during a callback cannot upset the loop.
    // IsLive() is asked per handler because an earlier one may have destroyed or disabled it.
    auto handlers = pressHandlers;
    for (const auto& t : handlers) {
        if (t.IsLive())
            t.handler->OnPointerDown(e);
    }
}

void UiInput::OnMove(Point p, std::int64_t id) {
    if (!down || id != pointerId)
        return;
    samples.push_back({clock.Time(), p});
    // Only bounds the list during a long press; the velocity looks back a shorter time than this.
    std::erase_if(samples, [&](const Sample& s) { return s.time < clock.Time() - 1.0; });
    if (!dragging) {
        const float dx = p.x - pressPosition.x;
        const float dy = p.y - pressPosition.y;
        // The comparison is strict. At a threshold of 10, a move of (6, 8) has length 10 and stays
        // a press; (6, 9) has about 10.8 and becomes a vertical drag. Equal distances count as
        // horizontal.
        if (std::hypot(dx, dy) > dragThreshold) {
            const bool horizontal = std::fabs(dx) >= std::fabs(dy);
            Target<DragHandler> chosen;
            for (const auto& t : dragCandidates) {
                if (t.IsLive() && Fits(t.handler->AcceptedAxes(), horizontal)) {
                    chosen = t;
                    break;
                }
            }
            // No candidate accepts the direction, so the nearest live one takes the drag anyway.
            // If there is none, the press stays a press, can still click, and the search is
            // repeated on the next move.
            if (chosen.handler == nullptr) {
                for (const auto& t : dragCandidates) {
                    if (t.IsLive()) {
                        chosen = t;
                        break;
                    }
                }
            }
            if (chosen.handler != nullptr) {
                dragging = true;
                dragTarget = chosen;
                // The press is over: release it without a click.
                const PointerEvent cancel = MakeEvent(p);
                auto handlers = pressHandlers;
                pressHandlers.clear();
                pressNode = nullptr;
                for (const auto& t : handlers) {
                    if (t.IsLive())
                        t.handler->OnPointerUp(cancel);
                }
                // Asked again, since an OnPointerUp above may have destroyed or disabled the
                // target. The drag then stays open without calls until the release.
                if (dragTarget.IsLive())
                    dragTarget.handler->OnBeginDrag(MakeEvent(p));
            }
        }
    }
    // The move that starts a drag also gets here, so the target receives OnBeginDrag and OnDrag
    // with the same delta. That delta covers the last move only; the whole way is position minus
    // pressPosition.
    if (dragging && dragTarget.IsLive())
        dragTarget.handler->OnDrag(MakeEvent(p));
    lastPosition = p;
}

// Averages from the oldest sample inside the window to the release. With samples at 1.80 s (x 0)
// and 1.95 s (x 100) and a release at 2.00 s (x 130), the base is the second: 30 units in 0.05 s
// give 600 units per second, if the frame step is no longer than that.
Point UiInput::ReleaseVelocity(Point p) const {
    const double now = clock.Time();
    const Sample* base = nullptr;
    for (const Sample& s : samples) {
        if (s.time >= now - kVelocityWindow) {
            base = &s;
            break;
        }
    }
    // The pointer rested longer than the window before it was lifted, so the drag ends without
    // speed.
    if (base == nullptr)
        return Point{};
    // Moves within one frame count as taking one frame step.
    const double dt = std::max(now - base->time, clock.Step());
    return Point{static_cast<float>((p.x - base->position.x) / dt),
                 static_cast<float>((p.y - base->position.y) / dt)};
}

void UiInput::OnUp(Point p, std::int64_t id) {
    if (!down || id != pointerId)
        return;
    // A release at a new place is run as a move first, so it can still start a drag and adds a
    // velocity sample. A press released far away without moves between therefore ends as a drag if
    // a handler takes it. Afterwards the delta below is zero.
    if (p.x != lastPosition.x || p.y != lastPosition.y)
        OnMove(p, id);
    PointerEvent e = MakeEvent(p);
    if (dragging) {
        e.velocity = ReleaseVelocity(p);
        // Copied, and the velocity taken, before Reset() clears the target and the samples.
        // OnEndDrag then runs with IsDragging() already false.
        Target<DragHandler> target = dragTarget;
        Reset();
        if (target.IsLive())
            target.handler->OnEndDrag(e);
        return;
    }
    auto handlers = pressHandlers;
    // Used only for comparing addresses and never dereferenced, as an OnPointerUp below may
    // destroy the node.
    const SceneObject* pressed = pressNode;
    Reset();
    for (const auto& t : handlers) {
        if (t.IsLive())
            t.handler->OnPointerUp(e);
    }
    // The click goes to the press node when the release lands on it too.
    const SceneObject* releaseNode = nullptr;
    // Hit-tests again after the OnPointerUp calls, so what they hid or moved counts. The climb
    // follows the rule of OnDown(): pressing a button's label and releasing on its icon both lead
    // to the button's node.
    for (SceneObject* node = HitTest(p); node != nullptr; node = node->Parent()) {
        if (!HandlersOn<PointerHandler>(*node).empty()) {
            releaseNode = node;
            break;
        }
    }
    if (releaseNode == nullptr || releaseNode != pressed)
        return;
    for (const auto& t : handlers) {
        if (t.IsLive())
            t.handler->OnPointerClick(e);
    }
}

// Only the first active handler of the nearest node is called, and the event goes no further up,
// whatever that handler does with it.
void UiInput::OnWheel(Point p, Point notches) {
    for (SceneObject* node = HitTest(p); node != nullptr; node = node->Parent()) {
        auto handlers = HandlersOn<ScrollHandler>(*node);
        if (!handlers.empty()) {
            handlers.front()->OnScroll(notches);
            return;
        }
    }
}

// Leaves pointerId and the two positions alone, since OnDown() writes them before they are read
// again. The text focus is not part of a press and survives.
void UiInput::Reset() {
    down = false;
    dragging = false;
    pressNode = nullptr;
    pressHandlers.clear();
    dragCandidates.clear();
    dragTarget = {};
    samples.clear();
}

}  // namespace engine
