/*
 * Keeps one number, the upward shift of the content, and changes it from drags, wheel notches,
 * glides and scripted positions. A scripted position waits as a pending value, of one kind at a
 * time, until ResolveShift derives the limits from the current rectangles and settles it.
 * StepMotion comes earlier in the layout pass, so a glide step is clamped to the previous limits
 * first and to the new ones afterwards.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace engine {

SceneObject* ScrollView::Viewport() const {
    return viewport != nullptr ? viewport : &Object();
}

SceneObject* ScrollView::Content() const {
    if (content != nullptr)
        return content;
    SceneObject* v = Viewport();
    return v->ChildCount() > 0 ? v->Child(0) : nullptr;
}

float ScrollView::VerticalNormalizedPosition() const {
    if (pendingNormalized)
        return *pendingNormalized;
    // Equal limits leave nothing to scroll, and would make the division below divide by zero.
    if (maxShift <= minShift)
        return 1.0f;
    return std::clamp((maxShift - shift) / (maxShift - minShift), 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    velocity = 0.0f;
    pendingAmount.reset();
    pendingNormalized = value;
    MarkSceneChanged();
}

float ScrollView::UpcomingAmount() const {
    if (pendingNormalized)
        return maxShift - *pendingNormalized * (maxShift - minShift);
    if (pendingAmount)
        return Clamp(*pendingAmount);
    return laidOut ? shift : minShift;
}

void ScrollView::SetScrollAmount(float amount) {
    velocity = 0.0f;
    pendingNormalized.reset();
    // Kept unclamped because the content may grow before the next layout: with limits 0 and 300, a
    // request for 500 shows 300 for now and reaches 500 once the new limits allow it.
    pendingAmount = amount;
    if (!dragging)
        shift = Clamp(amount);
    MarkSceneChanged();
}

float ScrollView::Clamp(float value) const {
    return std::clamp(value, minShift, std::max(minShift, maxShift));
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    dragging = true;
    velocity = 0.0f;
    if (pendingAmount) {
        shift = Clamp(*pendingAmount);
        pendingAmount.reset();
    }
    if (pendingNormalized) {
        // Settle a position set this frame before the drag moves from it.
        shift = maxShift - *pendingNormalized * (maxShift - minShift);
        pendingNormalized.reset();
    }
    dragStartShift = shift;
    // From the press, so the content follows the finger's whole way (a scripted swipe moves it
    // by exactly its distance).
    dragStartY = event.pressPosition.y;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging)
        return;
    // Moving the finger up moves the content up: the shift grows.
    const float moved = Clamp(dragStartShift - (event.position.y - dragStartY));
    if (moved != shift) {
        shift = moved;
        MarkSceneChanged();
    }
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (!dragging)
        return;
    dragging = false;
    // With y growing downwards, a finger moving up has a negative velocity; the sign is turned so
    // that the shift goes on growing.
    velocity = inertia ? -event.velocity.y : 0.0f;
    MarkSceneChanged();
}

void ScrollView::OnScroll(Point notches) {
    pendingNormalized.reset();
    pendingAmount.reset();
    velocity = 0.0f;
    shift = Clamp(shift - notches.y * wheelStep);
    MarkSceneChanged();
}

void ScrollView::OnDeactivate() {
    MarkSceneChanged();
    dragging = false;
    velocity = 0.0f;
}

void ScrollView::StepMotion(double deltaTime) {
    if (dragging || velocity == 0.0f || deltaTime <= 0.0)
        return;
    shift = Clamp(shift + velocity * static_cast<float>(deltaTime));
    // The power makes the slowing independent of frame length: at a rate of 0.135, a speed of 1000
    // drops to 135 after one second, however many steps that takes.
    velocity *= static_cast<float>(std::pow(static_cast<double>(decelerationRate), deltaTime));
    // The decay alone would hardly ever reach zero, and IsMoving() would go on reporting a glide.
    if (std::fabs(velocity) < 1.0f || shift <= minShift || shift >= maxShift)
        velocity = 0.0f;
}

float ScrollView::ResolveShift(const Rect& naturalContent, const Rect& viewportRect) {
    if (naturalContent.y >= viewportRect.y && naturalContent.Bottom() <= viewportRect.Bottom()) {
        // Content that fits where it was placed stays there: a card centred in a popup that
        // scrolls only once larger text makes the card taller than the screen.
        minShift = 0.0f;
        maxShift = 0.0f;
    } else {
        // Content from 100 to 1600 in a viewport from 100 to 900 gets limits 0 and 700, so a
        // pending normalised 0.25 becomes 700 - 0.25 * 700 = 525.
        minShift = naturalContent.y - viewportRect.y;
        maxShift = std::max(minShift, naturalContent.Bottom() - viewportRect.Bottom());
    }
    if (pendingNormalized) {
        shift = maxShift - *pendingNormalized * (maxShift - minShift);
        pendingNormalized.reset();
    } else if (pendingAmount) {
        shift = *pendingAmount;
        pendingAmount.reset();
    } else if (!laidOut) {
        shift = minShift;
    }
    laidOut = true;
    // A drag keeps its shift even if the limits have just moved; the next OnDrag clamps it.
    if (!dragging)
        shift = Clamp(shift);
    laidOutShift = shift;
    return shift;
}

}  // namespace engine
