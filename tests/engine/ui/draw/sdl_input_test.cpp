/*
 * Builds SDL events by hand and checks what SdlInput::Translate makes of them, without a window or
 * an event queue. Small helpers fill in the fields a kind of event needs, and each test sets a
 * ViewMapping before translating, since positions are expected in reference units. One test runs a
 * table of pointer, key, focus and quit events, including those that must be ignored. The other
 * covers the wheel, resizing and telling fingers apart.
 */
#include "engine/ui/draw/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

// `which` names the mouse; SDL_TOUCH_MOUSEID there marks a press that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// `state` is a mask of the buttons held during the motion, not a button number: 0 is a hover and
// SDL_BUTTON_LMASK a drag.
SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    e.motion.which = which;
    return e;
}

// x and y are fractions of the window from 0 to 1, unlike the mouse helpers, which take window
// units.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = finger;
    e.tfinger.touchId = touch;
    return e;
}

// A non-zero `repeat` marks a key press generated while the key is held down.
SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// What data1 and data2 mean depends on `event`; for SDL_WINDOWEVENT_SIZE_CHANGED they are the new
// width and height.
SDL_Event WindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// The whole-number field loses the fraction, 1.5 becoming 1, so a test can tell which of the two
// fields is read.
SDL_Event Wheel(float dy, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = dy;
    e.wheel.y = static_cast<Sint32>(dy);
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.direction = direction;
    return e;
}

// A window of 600x1200 units on a display of 2 pixels per unit: the output is 1200x2400 pixels,
// where the reference area fits at scale 2 with a bar of 60 pixels on each side.
TEST(SdlInputTest, TranslatesEventsIntoReferenceUnits) {
    SdlInput input;
    input.SetMapping(ViewMapping::Fit(Size{540, 1200}, 1200, 2400), 2.0f);
    // Window unit (30, 0) is output pixel (60, 0), the reference area's top-left corner.
    struct Case {
        const char* what;
        SDL_Event event;
        // Empty when the event must be ignored; the fields after it are then not compared.
        std::optional<InputEventType> type;
        Point position;
        bool pressed;
        PointerKind pointer;
    };
    // Mouse (300, 600) is pixel (600, 1200); less the 60-pixel bar and divided by 2 that gives
    // (270, 600). Finger (0.5, 0.25) is pixel (600, 600), which gives (270, 300). SDL can report
    // one tap as both a finger and a mouse event, so the copies it makes are expected to yield
    // nothing, or a tap would count twice.
    const Case cases[] = {
        {"left press",
         MouseButton(SDL_MOUSEBUTTONDOWN, 30, 0),
         InputEventType::PointerDown,
         {0, 0},
         true,
         PointerKind::Mouse},
        {"left release",
         MouseButton(SDL_MOUSEBUTTONUP, 300, 600),
         InputEventType::PointerUp,
         {270, 600},
         false,
         PointerKind::Mouse},
        {"right press",
         MouseButton(SDL_MOUSEBUTTONDOWN, 30, 0, SDL_BUTTON_RIGHT),
         std::nullopt,
         {},
         false,
         PointerKind::Mouse},
        {"press made from a touch",
         MouseButton(SDL_MOUSEBUTTONDOWN, 30, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         std::nullopt,
         {},
         false,
         PointerKind::Mouse},
        {"hover",
         MouseMotion(30, 10, 0),
         InputEventType::PointerMove,
         {0, 10},
         false,
         PointerKind::Mouse},
        {"drag",
         MouseMotion(30, 10, SDL_BUTTON_LMASK),
         InputEventType::PointerMove,
         {0, 10},
         true,
         PointerKind::Mouse},
        {"finger down",
         Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7),
         InputEventType::PointerDown,
         {270, 300},
         true,
         PointerKind::Touch},
        {"finger up",
         Finger(SDL_FINGERUP, 0.5f, 0.25f, 7),
         InputEventType::PointerUp,
         {270, 300},
         false,
         PointerKind::Touch},
        {"touch made from the mouse",
         Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),
         std::nullopt,
         {},
         false,
         PointerKind::Touch},
        {"escape", Key(SDLK_ESCAPE), InputEventType::Back, {}, false, PointerKind::Mouse},
        {"android back", Key(SDLK_AC_BACK), InputEventType::Back, {}, false, PointerKind::Mouse},
        {"held escape repeating", Key(SDLK_ESCAPE, 1), std::nullopt, {}, false, PointerKind::Mouse},
        {"other key", Key(SDLK_a), std::nullopt, {}, false, PointerKind::Mouse},
        {"focus lost",
         WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
         InputEventType::FocusLost,
         {},
         false,
         PointerKind::Mouse},
        {"focus gained",
         WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
         InputEventType::FocusGained,
         {},
         false,
         PointerKind::Mouse},
        {"to background",
         Plain(SDL_APP_WILLENTERBACKGROUND),
         InputEventType::FocusLost,
         {},
         false,
         PointerKind::Mouse},
        {"to foreground",
         Plain(SDL_APP_DIDENTERFOREGROUND),
         InputEventType::FocusGained,
         {},
         false,
         PointerKind::Mouse},
        {"quit", Plain(SDL_QUIT), InputEventType::Quit, {}, false, PointerKind::Mouse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<InputEvent> e = input.Translate(c.event);
        // Stops the test on a mismatch, so past the check below both optionals hold a value.
        ASSERT_EQ(e.has_value(), c.type.has_value());
        if (!e) {
            continue;
        }
        EXPECT_EQ(e->type, *c.type);
        EXPECT_NEAR(e->position.x, c.position.x, 1e-3);
        EXPECT_NEAR(e->position.y, c.position.y, 1e-3);
        EXPECT_EQ(e->pressed, c.pressed);
        EXPECT_EQ(e->pointer, c.pointer);
    }
}

TEST(SdlInputTest, WheelResizeAndFingerIds) {
    SdlInput input;
    // The output has the reference area's proportions, so there are no bars, and (135, 300)
    // divided by 0.5 is (270, 600).
    input.SetMapping(ViewMapping::Fit(Size{540, 1200}, 270, 600));  // scale 0.5
    const auto wheel = input.Translate(Wheel(1.5f, 135, 300));
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->type, InputEventType::Wheel);
    EXPECT_FLOAT_EQ(wheel->wheel.y, 1.5f);
    EXPECT_EQ(wheel->position, (Point{270, 600}));
    // A flipped wheel reports its movement with the opposite sign, which Translate has to undo.
    EXPECT_FLOAT_EQ(input.Translate(Wheel(1.0f, 0, 0, SDL_MOUSEWHEEL_FLIPPED))->wheel.y, -1.0f);

    // The new size comes through as SDL gave it, not divided by the 0.5 scale.
    const auto resized = input.Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 800));
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->type, InputEventType::Resized);
    EXPECT_EQ(resized->width, 500);
    EXPECT_EQ(resized->height, 800);

    // Two fingers on the same touch device and at the same place must still get different pointer
    // ids.
    EXPECT_NE(input.Translate(Finger(SDL_FINGERMOTION, 0, 0, 3))->pointerId,
              input.Translate(Finger(SDL_FINGERMOTION, 0, 0, 4))->pointerId);
}

}  // namespace
}  // namespace engine
