/*
 * Keeps a fractional scroll position, counted in panels, and turns it into rectangles for the
 * content node and each panel. Drags write the position directly, while releases and go-to calls
 * only start a glide that the layout pass advances. Within a pass the order is StepMotion,
 * PlacePanels, then AfterLayout, which needs the finished world rectangles to raise the centred
 * event and run effects. Until the first frame the content's children stand in for the panel list
 * and requested moves are stored. After that the slot list decides which nodes are panels, and it
 * is pruned before use because other code may destroy them.
 */
#include "engine/ui/snap_pager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/transition_effect.h"

namespace engine {

namespace {

// Cubic ease-out: fast at first, slowing towards the end. At t = 0.5 it gives 1 - 0.125 = 0.875,
// so most of the distance is covered in the first half of the time.
float EaseOut(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

}  // namespace

SceneObject* SnapPager::Content() const {
    if (content != nullptr)
        return content;
    return Object().ChildCount() > 0 ? Object().Child(0) : nullptr;
}

int SnapPager::PanelCount() const {
    // Slots do not exist before the first frame, so the live children are counted instead.
    // Afterwards children that were never added as panels do not count.
    if (!setUp) {
        SceneObject* c = Content();
        return c == nullptr ? 0 : static_cast<int>(c->ChildCount());
    }
    Prune();
    return static_cast<int>(panels.size());
}

SceneObject* SnapPager::Panel(int index) const {
    if (!setUp) {
        SceneObject* c = Content();
        if (c == nullptr || index < 0 || index >= static_cast<int>(c->ChildCount()))
            return nullptr;
        return c->Child(static_cast<std::size_t>(index));
    }
    Prune();
    if (index < 0 || index >= static_cast<int>(panels.size()))
        return nullptr;
    return panels[static_cast<std::size_t>(index)].node;
}

int SnapPager::CurrentPanel() const {
    const int count = PanelCount();
    if (count == 0)
        return -1;
    if (!setUp)
        return std::clamp(pendingGoTo.value_or(startingPanel), 0, count - 1);
    // During a glide the destination is the answer, not the panel passing by; a drag has no
    // destination yet and falls through to the nearest.
    if (motion == Motion::Gliding)
        return target;
    return Nearest();
}

SnapPager::PanelSlot SnapPager::MakeSlot(SceneObject& node) const {
    PanelSlot slot;
    slot.node = &node;
    const RectTransform& r = node.Rect();
    // The authored stretch and insets must be read here, before the first placement: PlacePanels
    // sets both horizontal anchors to 0, after which a stretched panel looks like a fixed-width
    // one.
    slot.stretchX = r.anchorMin.x != r.anchorMax.x;
    slot.insetLeft = r.offsetMin.x;
    slot.insetRight = r.offsetMax.x;
    return slot;
}

void SnapPager::OnFirstFrame() {
    MarkSceneChanged();
    setUp = true;
    panels.clear();
    if (SceneObject* c = Content()) {
        for (const auto& child : c->Children())
            panels.push_back(MakeSlot(*child));
    }
    const int count = static_cast<int>(panels.size());
    // A jump stored before set-up replaces the authored starting panel. The clamp below covers an
    // index the content no longer has: a start of 5 with 3 panels gives 2.
    const int start = pendingJump.value_or(startingPanel);
    pendingJump.reset();
    position = count == 0 ? 0.0f : static_cast<float>(std::clamp(start, 0, count - 1));
    reported = count == 0 ? -1 : static_cast<int>(position);
    target = std::max(reported, 0);
    if (pendingGoTo) {
        const int go = *pendingGoTo;
        pendingGoTo.reset();
        // This comes last because setUp is already true, so the call takes its live branch, checks
        // the index against the real slots and glides from the position just set.
        GoToPanel(go);
    }
}

void SnapPager::OnDeactivate() {
    // A hidden pager does not stay stuck mid-drag; it settles where the glide would end.
    if (motion == Motion::Dragging) {
        // Ending the drag here also means that drag or release events arriving later are ignored,
        // since both handlers return unless the motion is Dragging.
        motion = Motion::Idle;
        if (!panels.empty())
            position = static_cast<float>(Nearest());
        MarkSceneChanged();
    }
}

void SnapPager::Prune() const {
    SceneObject* c = Content();
    // Dropping a slot shifts the indices after it, while position, target and reported stay as
    // they are; code using those must clamp them. The cost is panels times children on each call.
    std::erase_if(panels, [c](const PanelSlot& slot) {
        if (c == nullptr)
            return true;
        // Membership first: a panel that other code destroyed outright is no longer among the
        // content's children, and its node must not be touched.
        for (const auto& child : c->Children()) {
            if (child.get() == slot.node)
                return slot.node->IsDestroyPending();
        }
        return true;
    });
}

int SnapPager::Nearest() const {
    if (panels.empty())
        return -1;
    // A position halfway between panels rounds up, so 1.5 gives panel 2. The clamp matters after
    // pruning, when the position may lie beyond the last remaining panel.
    return std::clamp(static_cast<int>(std::lround(position)), 0,
                      static_cast<int>(panels.size()) - 1);
}

float SnapPager::MaxPosition() const {
    return panels.empty() ? 0.0f : static_cast<float>(panels.size() - 1);
}

void SnapPager::JumpToPanel(int index) {
    if (index < 0 || index >= PanelCount()) {
        log::Warning("SnapPager: no panel " + std::to_string(index) + " to jump to");
        return;
    }
    if (!setUp) {
        // The later request wins: a stored go-to would otherwise glide away from the panel jumped
        // to.
        pendingGoTo.reset();
        pendingJump = index;
        MarkSceneChanged();
        return;
    }
    Prune();
    motion = Motion::Idle;
    position = static_cast<float>(index);
    target = index;
    // Recording the panel as reported is what keeps the jump silent, because AfterLayout then sees
    // no change.
    reported = index;
    MarkSceneChanged();
}

void SnapPager::GlideTo(int index) {
    target = index;
    // Starting from the current position lets a glide be redirected midway, or follow a drag,
    // without a visible leap. Each call restarts the full duration, whatever the distance.
    glideFrom = position;
    glideStart = Loop().Clock().Time();
    motion = Motion::Gliding;
    MarkSceneChanged();
}

void SnapPager::GoToPanel(int index) {
    if (!setUp) {
        if (index < 0 || index >= PanelCount()) {
            log::Warning("SnapPager: no panel " + std::to_string(index) + " to go to");
            return;
        }
        pendingGoTo = index;
        MarkSceneChanged();
        return;
    }
    Prune();
    if (index < 0 || index >= static_cast<int>(panels.size())) {
        log::Warning("SnapPager: no panel " + std::to_string(index) + " to go to");
        return;
    }
    // The exact float comparison works because an idle position is always assigned from a whole
    // panel index, never left at an interpolated value.
    if (motion == Motion::Idle && position == static_cast<float>(index))
        return;
    GlideTo(index);
}

SceneObject& SnapPager::AddPanel(SceneObject& instance) {
    SceneObject* c = Content();
    if (c == nullptr) {
        log::Error("SnapPager: no content node to add a panel to");
        return instance;
    }
    if (instance.Parent() == nullptr) {
        log::Error("SnapPager: cannot add the scene root as a panel");
        return instance;
    }
    instance.SetParent(*c);
    if (instance.Parent() != c) {
        // SetParent refuses to move a node under its own descendant (the pager's page, say).
        log::Error("SnapPager: '" + instance.Path() + "' cannot become a panel of its own pager");
        return instance;
    }
    // Before set-up, being a child of the content is enough, as OnFirstFrame builds the slots from
    // the children.
    if (setUp) {
        Prune();
        // A node that already was a panel becomes the last one; it is never listed twice, so
        // removing it destroys it once.
        std::erase_if(panels, [&](const PanelSlot& slot) { return slot.node == &instance; });
        panels.push_back(MakeSlot(instance));
    }
    return instance;
}

SceneObject& SnapPager::AddPanel(const SceneTemplate& tmpl) {
    SceneObject* c = Content();
    if (c == nullptr) {
        log::Error("SnapPager: no content node to add a panel to");
        // A reference cannot be null, so on failure the caller gets the pager's own node and not a
        // new panel.
        return Object();
    }
    SceneObject& made = OwnerScene().Instantiate(tmpl, *c);
    if (setUp) {
        Prune();
        panels.push_back(MakeSlot(made));
    }
    return made;
}

void SnapPager::RemoveLastPanel() {
    if (!setUp) {
        SceneObject* c = Content();
        if (c != nullptr && c->ChildCount() > 0)
            c->Child(c->ChildCount() - 1)->DestroyImmediate();
        return;
    }
    Prune();
    if (panels.empty()) {
        // Children put under the content without AddPanel are not panels, but a loop that
        // removes until the content is empty must still end: they go one by one as well.
        SceneObject* c = Content();
        if (c != nullptr && c->ChildCount() > 0)
            c->Child(c->ChildCount() - 1)->DestroyImmediate();
        return;
    }
    SceneObject* last = panels.back().node;
    // The slot goes before its node is destroyed, so the list never holds a pointer to a dead
    // node.
    panels.pop_back();
    last->DestroyImmediate();
    if (panels.empty()) {
        position = 0.0f;
        // Back to "nothing reported", so the next panel added to the empty pager is taken as
        // centred without an event.
        reported = -1;
        target = 0;
        motion = Motion::Idle;
        return;
    }
    const int lastIndex = static_cast<int>(panels.size()) - 1;
    // Only a glide towards the removed panel is redirected; one towards a remaining panel carries
    // on. In the other branch, resting on panel 3 of 0 to 3 leaves the position at 3 with a
    // maximum of 2, so it glides to 2. A drag is left to the finger, as OnDrag clamps to the new
    // maximum.
    if (motion == Motion::Gliding && target > lastIndex) {
        GlideTo(lastIndex);
    } else if (position > MaxPosition() && motion != Motion::Dragging) {
        GlideTo(lastIndex);
    }
}

void SnapPager::OnBeginDrag(const PointerEvent& event) {
    if (!setUp || panels.empty())
        return;
    // A drag that catches a glide counts from its destination, so repeated flicks advance a panel
    // each: caught at 0.6 on the way to 1 and flicked on at 0.7, it goes to 2.
    dragStartPanel = motion == Motion::Gliding ? target : Nearest();
    motion = Motion::Dragging;
    dragStartPosition = position;
    dragStartX = event.pressPosition.x;
    MarkSceneChanged();
}

void SnapPager::OnDrag(const PointerEvent& event) {
    if (motion != Motion::Dragging)
        return;
    // One panel step in reference units, gap included. Zero or less, as before the viewport has a
    // size, would make the division below meaningless.
    const float width = Object().Rect().worldSize.x + spacing;
    if (width <= 0.0f)
        return;
    const float towardsLater = (dragStartX - event.position.x) * (runsRightToLeft ? -1.0f : 1.0f);
    // Measured from the start of the drag and not from the last event, so rounding does not build
    // up. With a step of 420, a finger 210 to the left of its start adds 0.5.
    const float moved = std::clamp(dragStartPosition + towardsLater / width, 0.0f, MaxPosition());
    if (moved != position) {
        position = moved;
        MarkSceneChanged();
    }
}

void SnapPager::OnEndDrag(const PointerEvent& event) {
    if (motion != Motion::Dragging)
        return;
    int next = Nearest();
    // The flick counts only when the drag alone has not changed the nearest panel. A fast swipe
    // from panel 1 released at 1.6 therefore goes to 2, not 3, while one released at 1.2 is pushed
    // on to 2.
    if (next == dragStartPanel && std::fabs(event.velocity.x) >= flickSpeed) {
        const bool towardsLater =
            runsRightToLeft ? event.velocity.x > 0.0f : event.velocity.x < 0.0f;
        next = dragStartPanel + (towardsLater ? 1 : -1);
        // A flick outwards at either end stays on the first or last panel.
        next = std::clamp(next, 0, static_cast<int>(panels.size()) - 1);
    }
    GlideTo(next);
}

void SnapPager::StepMotion(double now) {
    if (!setUp)
        return;
    Prune();
    if (motion != Motion::Gliding)
        return;
    // Pruning may have removed the destination. The inner max keeps the upper bound at 0 for an
    // empty list, since std::clamp needs its bounds in order.
    target = std::clamp(target, 0, std::max(0, static_cast<int>(panels.size()) - 1));
    // A duration of zero or less finishes in this step and avoids dividing by it.
    const float t =
        snapDuration <= 0.0f
            ? 1.0f
            : std::clamp(static_cast<float>((now - glideStart) / snapDuration), 0.0f, 1.0f);
    // Gliding from 0 to 2, half the duration gives 0 + 2 * 0.875 = 1.75.
    position = glideFrom + (static_cast<float>(target) - glideFrom) * EaseOut(t);
    if (t >= 1.0f) {
        // Lands on the exact whole number, which GoToPanel's equality test relies on.
        position = static_cast<float>(target);
        motion = Motion::Idle;
    }
}

void SnapPager::PlacePanels(LayoutDirection direction) {
    SceneObject* c = Content();
    if (c == nullptr)
        return;
    Prune();
    // The layout reflects the content within the viewport and the panels within the content, so
    // the rectangles written here run from the right by themselves; only drags need the flag.
    runsRightToLeft = RectLayout::Mirrors(*c, direction);
    const float viewWidth = Object().Rect().worldSize.x;
    const float pitch = viewWidth + spacing;
    // Remembered so that NeedsReplacement can tell whether layout then gave the viewport another
    // width. The value is copied unchanged, so comparing it exactly is enough.
    placedWidth = viewWidth;
    RectTransform& cr = c->Rect();
    cr.anchorMin = {0.0f, 0.0f};
    cr.anchorMax = {0.0f, 1.0f};
    cr.pivot = {0.0f, 0.5f};
    cr.position.x = -position * pitch;
    // The last panel has no gap after it: three panels of 400 with a spacing of 20 take 3 * 420 -
    // 20 = 1240. The max keeps an empty pager's content as wide as the viewport.
    cr.size.x = std::max(viewWidth, static_cast<float>(panels.size()) * pitch - spacing);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const PanelSlot& slot = panels[i];
        RectTransform& r = slot.node->Rect();
        r.anchorMin.x = 0.0f;
        r.anchorMax.x = 0.0f;
        if (slot.stretchX)
            r.size.x = viewWidth - slot.insetLeft - slot.insetRight;
        // Slot start, plus half the viewport, plus a shift for uneven insets, plus the pivot's
        // offset from the middle. For panel 1 with a width of 400, a spacing of 20 and insets of
        // 10 and 30, the size is 360 and the centre 420 + 200 - 10 = 610. It spans 430 to 790 in a
        // slot of 420 to 820, whatever its pivot.
        r.position.x = static_cast<float>(i) * pitch + viewWidth * 0.5f +
                       (slot.stretchX ? (slot.insetLeft - slot.insetRight) * 0.5f : 0.0f) +
                       (r.pivot.x - 0.5f) * r.size.x;
    }
}

bool SnapPager::NeedsReplacement() const {
    return setUp && Object().Rect().worldSize.x != placedWidth;
}

void SnapPager::AfterLayout() {
    if (!setUp)
        return;
    Prune();
    const int count = static_cast<int>(panels.size());
    const float viewWidth = Object().Rect().worldSize.x;
    if (count > 0 && viewWidth > 0.0f) {
        const int nearest = Nearest();
        if (reported < 0) {
            reported = nearest;
        } else if (nearest != reported) {
            const float distance =
                std::fabs(position - static_cast<float>(nearest)) * (viewWidth + spacing);
            // With a 400 viewport and no spacing the event waits until the panel is under 40 units
            // away: 0.95 reports panel 1, 0.85 does not. On a long glide a panel in between is
            // reported only if a frame happens to land that close to it.
            if (distance < viewWidth * 0.1f) {
                const int previous = reported;
                // Updated before raising, so a listener that asks for CenteredPanel gets the new
                // panel.
                reported = nearest;
                const std::weak_ptr<const int> stillHere = AliveToken();
                // The token is taken before this call because the pager may be gone when it
                // returns. The check after it tests the token first, so IsActive is not called on
                // a destroyed object.
                onPanelCentered.Raise(nearest, previous);
                // A listener may have destroyed or hidden the pager (closing its page).
                if (stillHere.expired() || !IsActive())
                    return;
            }
        }
    }
    // Listeners may also have added, moved or destroyed panels: the effects prune first.
    ApplyEffects();
}

void SnapPager::ApplyEffects() {
    Prune();
    std::vector<TransitionEffect*> shared;
    for (const auto& comp : Object().Components()) {
        if (auto* e = dynamic_cast<TransitionEffect*>(comp.get()))
            shared.push_back(e);
    }
    const RectTransform& view = Object().Rect();
    const float centre = view.worldPosition.x + view.worldSize.x * 0.5f;
    // A copy: effects must not change the panels, but a copy keeps a faulty one from breaking the
    // walk.
    const std::vector<PanelSlot> slots = panels;
    for (const PanelSlot& slot : slots) {
        SceneObject& node = *slot.node;
        if (!node.ActiveInHierarchy())
            continue;
        // Effects work on the Graphic of the panel's own node; a panel without one there is
        // skipped, even if its children have some.
        Graphic* graphic = node.GetComponent<Graphic>();
        if (graphic == nullptr)
            continue;
        // Signed distance between centres in world units: 0 when the panel is centred, negative
        // when it lies to the left.
        const float displacement =
            node.Rect().worldPosition.x + node.Rect().worldSize.x * 0.5f - centre;
        // The pager's effects run before the panel's own, so where both change the same property
        // the panel's has the last word.
        for (TransitionEffect* e : shared)
            e->Apply(*graphic, e->ValueFor(displacement));
        for (const auto& comp : node.Components()) {
            if (auto* e = dynamic_cast<TransitionEffect*>(comp.get());
                e != nullptr && e->IsActive())
                e->Apply(*graphic, e->ValueFor(displacement));
        }
    }
}

}  // namespace engine
