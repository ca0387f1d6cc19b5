#include "engine/ui/draw/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/draw/canvas.h"

namespace engine {
namespace {

// SDL's dummy video driver stands in for a display, so the window path runs on any machine.
TEST(WindowTest, PresentsTheCanvasInAPhoneShapedWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<Window> window = Window::TryCreate();
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_EQ(window->OutputSize(), (PixelSize{Window::kDefaultWidth, Window::kDefaultHeight}));
    EXPECT_FLOAT_EQ(window->PixelsPerUnit(), 1.0f);

    Canvas canvas(Canvas::kDefaultReference, window->OutputSize());
    EXPECT_FLOAT_EQ(canvas.Mapping().scale, 0.75f);
    canvas.BeginFrame(Color{10, 20, 30, 255});
    canvas.FillRect(Rect{0, 0, 540, 100}, Color{255, 0, 0, 255});
    window->Present(canvas);
    // A frame of the old size after a resize still presents (scaled) without failing.
    canvas.Resize(PixelSize{300, 300});
    canvas.BeginFrame(Color{10, 20, 30, 255});
    window->Present(canvas);
}

// Phone shells report an upright screen in window units (a 720x1440 panel at scale 2 is 360x720);
// monitors are wider than tall, and a large monitor turned upright is no phone either.
TEST(WindowTest, OnlyUprightPhoneSizedDisplaysGetAFullScreenWindow) {
    const struct {
        PixelSize display;
        bool phone;
    } cases[] = {
        {{360, 720}, true},  {{412, 915}, true},  {{1080, 2400}, true},  {{1920, 1080}, false},
        {{640, 480}, false}, {{800, 800}, false}, {{1440, 2560}, false}, {{0, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Window::IsPhoneDisplay(c.display), c.phone)
            << c.display.width << "x" << c.display.height;
    }
}

}  // namespace
}  // namespace engine
