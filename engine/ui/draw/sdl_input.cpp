/*
 * Turns SDL's event queue into InputEvents whose positions are in reference units. Poll drains the
 * queue and passes each event through Translate, which either fills one InputEvent or drops the
 * event. Mouse, wheel and touch positions go through the view mapping given to SetMapping, so that
 * has to be set again whenever the output or its scale changes. SetTextInput takes the opposite
 * road, from reference units back to window units.
 */
#include "engine/ui/draw/sdl_input.h"

#include <SDL.h>

namespace engine {

// A scale of zero or less becomes 1, because SetTextInput divides by it.
void SdlInput::SetMapping(const ViewMapping& viewMapping, float windowPixelsPerUnit) {
    mapping = viewMapping;
    pixelsPerUnit = windowPixelsPerUnit > 0.0f ? windowPixelsPerUnit : 1.0f;
}

// Window units become output pixels first, then reference units: at 2 pixels per unit a mouse at
// (100, 50) is looked up as output pixel (200, 100).
Point SdlInput::FromWindow(float x, float y) const {
    return mapping.ToReference(Point{x * pixelsPerUnit, y * pixelsPerUnit});
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event) const {
    InputEvent out;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; the finger events below already cover
            // it, so letting both through would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                         : InputEventType::PointerUp;
            out.position =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            out.pressed = event.type == SDL_MOUSEBUTTONDOWN;
            return out;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            out.type = InputEventType::PointerMove;
            out.position =
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // The motion event carries the buttons held during it, so a drag is told from a hover
            // without remembering earlier presses.
            out.pressed = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            return out;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // The mirror of the check above: a finger event that SDL made from the mouse is
            // dropped in favour of the mouse event.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return std::nullopt;
            }
            out.type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                       : event.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                    : InputEventType::PointerMove;
            out.pointer = PointerKind::Touch;
            out.pointerId = static_cast<std::int64_t>(event.tfinger.fingerId);
            // Touch positions come normalised to the window.
            out.position = mapping.ToReference(
                Point{event.tfinger.x * static_cast<float>(mapping.outputWidth),
                      event.tfinger.y * static_cast<float>(mapping.outputHeight)});
            // A moving finger is always touching, so its moves count as pressed, unlike a mouse's
            // hover.
            out.pressed = event.type != SDL_FINGERUP;
            return out;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            out.type = InputEventType::Wheel;
            // With flipped (natural) scrolling SDL reports the opposite sign; a preciseY of -0.5
            // becomes 0.5 here, so the sign means the same in both modes.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.wheel = Point{event.wheel.preciseX * flip, event.wheel.preciseY * flip};
            out.position = FromWindow(static_cast<float>(event.wheel.mouseX),
                                      static_cast<float>(event.wheel.mouseY));
            return out;
        }
        case SDL_KEYDOWN:
            // Repeats are ignored, so holding the key goes back one step only.
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                out.type = InputEventType::Back;
                return out;
            }
            // Deleting repeats while the key is held, as it does in any text field.
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                out.type = InputEventType::Backspace;
                return out;
            }
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
                out.type = InputEventType::Enter;
                return out;
            }
            // Other keys give nothing here; typed characters arrive as SDL_TEXTINPUT.
            return std::nullopt;
        case SDL_TEXTINPUT:
            out.type = InputEventType::TextInput;
            out.text = event.text.text;
            return out;
        case SDL_TEXTEDITING:
            out.type = InputEventType::TextEditing;
            out.text = event.edit.text;
            return out;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.type = InputEventType::FocusLost;
                    return out;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.type = InputEventType::FocusGained;
                    return out;
                // SDL sends this for every size change, whether the user or the program made it.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.type = InputEventType::Resized;
                    out.width = event.window.data1;
                    out.height = event.window.data2;
                    return out;
                default:
                    return std::nullopt;
            }
        // Shares FocusLost with the window event above, so a receiver should cope with getting it
        // twice in a row.
        case SDL_APP_WILLENTERBACKGROUND:
            out.type = InputEventType::FocusLost;
            return out;
        case SDL_APP_DIDENTERFOREGROUND:
            out.type = InputEventType::FocusGained;
            return out;
        case SDL_QUIT:
            out.type = InputEventType::Quit;
            return out;
        default:
            return std::nullopt;
    }
}

void SdlInput::SetTextInput(bool on, const Rect& area) const {
    if (!on) {
        SDL_StopTextInput();
        return;
    }
    // The inverse of FromWindow, as SDL wants window units: an output x of 300 at 2 pixels per
    // unit gives 150. Fractions are cut off.
    const Rect output = mapping.ToOutput(area);
    SDL_Rect rect{
        static_cast<int>(output.x / pixelsPerUnit), static_cast<int>(output.y / pixelsPerUnit),
        static_cast<int>(output.w / pixelsPerUnit), static_cast<int>(output.h / pixelsPerUnit)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

// Appends in queue order and leaves what `out` already holds, so the caller clears it. The mapping
// stays the same throughout: events queued after a resize are still converted with the old one
// until SetMapping is called.
void SdlInput::Poll(std::vector<InputEvent>& out) const {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (std::optional<InputEvent> translated = Translate(event)) {
            out.push_back(*translated);
        }
    }
}

}  // namespace engine
