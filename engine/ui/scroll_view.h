// ScrollView: a vertical scroll area; its content node moves up and down inside the viewport,
// which clips it. Dragged, wheeled, or set by a normalised position. UI thread only.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/draw/geometry.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class SceneObject;

// The content keeps its authored rectangle; the scroll view shifts it (and everything in it) up
// by the scroll amount. The normalised vertical position is 1 when the content's top is at the
// viewport's top and 0 when its bottom is at the viewport's bottom; content that lies wholly inside
// the viewport stays where it is laid out (a centred card) and reports 1, and other content no
// taller than the viewport stays at the top.
class ScrollView : public Component, public DragHandler, public ScrollHandler {
  public:
    // Authored. `viewport` defaults to the scroll view's own node, `content` to the viewport's
    // first child.
    SceneObject* viewport = nullptr;
    SceneObject* content = nullptr;
    // With inertia, a released drag glides on and slows down by `decelerationRate` per second
    // (the fraction of speed kept after one second).
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Reference units per wheel notch.
    float wheelStep = 60.0f;

    SceneObject* Viewport() const;
    SceneObject* Content() const;

    // 1 at the top, 0 at the bottom. Setting it before the content has been laid out takes
    // effect at the next layout; setting it stops any gliding.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Unity-style pair (x is kept for authored calls; only the vertical axis scrolls).
    void SetNormalizedPosition(Point value) { SetVerticalNormalizedPosition(value.y); }
    // How far the content is shifted up from its authored place, in reference units.
    float ScrollAmount() const { return shift; }
    // The amount the last layout placed the content with; ScrollAmount() differs from it when a
    // drag or a wheel has moved the content since.
    float LaidOutAmount() const { return laidOutShift; }
    // The amount the next layout will place the content with, as far as it is known now: a
    // position set since the last layout, resolved against that layout's limits (gliding aside).
    float UpcomingAmount() const;
    // Scrolls to `amount` (within the content's limits, applied at the next layout) and stops
    // any gliding.
    void SetScrollAmount(float amount);
    float Velocity() const { return velocity; }
    // Gliding: the next frame moves the content again.
    bool IsMoving() const { return velocity != 0.0f && !dragging; }

    DragAxes AcceptedAxes() const override { return DragAxes::Vertical; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(Point notches) override;

    // Called by the layout pass. Step: gliding, before the rectangles are computed.
    void StepMotion(double deltaTime);
    // With the content's authored rectangle and the viewport's world rectangle, settles the shift
    // (pending normalised position, limits) and returns it.
    float ResolveShift(const Rect& naturalContent, const Rect& viewportRect);

  protected:
    void OnDeactivate() override;

  private:
    float Clamp(float value) const;

    float shift = 0.0f;
    float minShift = 0.0f;  // the content's top at the viewport's top
    float maxShift = 0.0f;  // the content's bottom at the viewport's bottom (or minShift)
    bool laidOut = false;
    std::optional<float> pendingNormalized;
    std::optional<float> pendingAmount;
    float laidOutShift = 0.0f;
    bool dragging = false;
    float dragStartShift = 0.0f;
    float dragStartY = 0.0f;
    float velocity = 0.0f;  // of the shift, units per second
};

}  // namespace engine
