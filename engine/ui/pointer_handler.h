// The interfaces through which UiInput hands pointer, drag and wheel events to components.
// UI thread only.
#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/draw/geometry.h"

namespace engine {

// What a handler learns about one pointer event, in reference units.
struct PointerEvent {
    Point position;       // where the pointer is now
    Point pressPosition;  // where it went down
    Point delta;          // movement since the previous event of this press
    Point velocity;       // units per second, on the release that ends a drag
};

// Gives UiInput a way to tell whether a handler it remembers between events still exists: the
// component may be destroyed while the pointer is down.
class UiEventTarget {
  public:
    virtual ~UiEventTarget() = default;
    std::weak_ptr<const int> AliveToken() const { return alive; }

  private:
    std::shared_ptr<const int> alive = std::make_shared<const int>(0);
};

// Press, release and click. The press goes to the handlers on the nearest node, the top-most
// raycast target under the pointer or one of its ancestors, that has any; the release goes to the
// same handlers; a click follows when the release lands on that node too and no drag began.
class PointerHandler : public virtual UiEventTarget {
  public:
    virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
    // Also sent, without a click, when the press turns into a drag.
    virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
    virtual void OnPointerClick(const PointerEvent& event) { (void)event; }
};

enum class DragAxes { Horizontal, Vertical, Both };

// Drags that travel past the threshold go to the nearest enclosing drag handler whose axes fit
// the drag's main direction (a vertical list inside a horizontal pager works both ways).
class DragHandler : public virtual UiEventTarget {
  public:
    virtual DragAxes AcceptedAxes() const { return DragAxes::Both; }
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

// The mouse wheel over a node: `notches` positive when turned away from the user.
class ScrollHandler : public virtual UiEventTarget {
  public:
    virtual void OnScroll(Point notches) = 0;
};

// Text for the focused field: UiInput hands committed text, an input method's composition and the
// editing keys to the one handler that has the focus (UiInput::Focus).
class TextInputHandler : public virtual UiEventTarget {
  public:
    virtual void OnTextInput(std::string_view text) = 0;
    // The composition so far (shown, not yet part of the text); empty when it ends.
    virtual void OnTextEditing(std::string_view composition) = 0;
    virtual void OnBackspace() = 0;
    // Raised when the handler gains or loses the focus.
    virtual void OnFocusChanged(bool focused) = 0;
    // Where the field lies on screen, in reference units: an input method keeps clear of it.
    virtual Rect TextArea() const = 0;
};

}  // namespace engine
