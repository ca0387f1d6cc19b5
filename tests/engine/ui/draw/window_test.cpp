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

}  // namespace
}  // namespace engine
