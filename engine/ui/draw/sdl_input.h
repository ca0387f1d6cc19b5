// Translates SDL events into InputEvents in reference units, through the canvas's mapping.
// UI thread only.
#pragma once

#include <optional>
#include <vector>

#include "engine/ui/draw/input_event.h"
#include "engine/ui/draw/view_mapping.h"

union SDL_Event;

namespace engine {

class SdlInput {
  public:
    // The canvas's mapping (Canvas::Mapping()) and the window's pixels per window unit; call again
    // after every resize.
    void SetMapping(const ViewMapping& viewMapping, float windowPixelsPerUnit = 1.0f);
    const ViewMapping& Mapping() const { return mapping; }

    // The event for `event`, or nothing when it means nothing to the app. Mouse events that SDL
    // synthesises from touches (and touches from the mouse) are dropped, so one press is one event.
    std::optional<InputEvent> Translate(const SDL_Event& event) const;
    // Drains SDL's event queue (window mode) and appends what it translates to `out`.
    void Poll(std::vector<InputEvent>& out) const;

    // Starts or stops SDL's text input: while it runs, key presses arrive as text and an input
    // method may compose; on a phone it brings up the on-screen keyboard, and stopping it hides
    // the keyboard. `area` (reference units) is the field, which the input method keeps its
    // candidate list clear of.
    void SetTextInput(bool on, const Rect& area) const;

  private:
    Point FromWindow(float x, float y) const;

    ViewMapping mapping;
    float pixelsPerUnit = 1.0f;
};

}  // namespace engine
