// Small platform-neutral input events, made from SDL events by SdlInput. Value types, any thread.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/draw/geometry.h"

namespace engine {

enum class InputEventType {
    PointerDown,  // left mouse button or a finger went down
    PointerUp,
    PointerMove,  // `pressed` tells a drag from a hover
    Wheel,
    Back,         // Escape, or the Android back key
    FocusLost,    // the app went to the background (ad SDKs pause)
    FocusGained,  // and came back
    Resized,      // the window changed size; `width` and `height` in window units
    Quit,
    TextInput,    // committed text for the focused field, in `text` (UTF-8)
    TextEditing,  // an input method's composition so far, in `text`; empty when it ends
    Backspace,    // the key that deletes before the caret (repeats while held)
    Enter,        // the key that ends the entry (the on-screen keyboard's done key)
};

enum class PointerKind { Mouse, Touch };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    PointerKind pointer = PointerKind::Mouse;
    // 0 for the mouse; the finger id for touches, so several fingers can be told apart.
    std::int64_t pointerId = 0;
    // Pointer and wheel events: where, in reference units.
    Point position;
    bool pressed = false;
    // Wheel events: notches scrolled; positive y is away from the user.
    Point wheel;
    int width = 0;
    int height = 0;
    // Text events: what was typed or is being composed.
    std::string text;
};

}  // namespace engine
