// The desktop window: shows the canvas's frame, letterboxed, in a resizable phone-shaped window.
// UI thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/draw/geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Canvas;

enum class VSync { On, Off };

// FullScreenOnPhone: a phone shell (Phosh, Plasma Mobile) gets a full-screen window, as phone apps
// are; any other display the window of the asked-for size. Sized: always that size.
enum class WindowFit { FullScreenOnPhone, Sized };

class Window {
  public:
    static constexpr int kDefaultWidth = 405;
    static constexpr int kDefaultHeight = 900;

    // Starts SDL's video subsystem and opens the window; null (and an error logged) when there is
    // no display. `width` and `height` are in window units.
    static std::unique_ptr<Window> TryCreate(const std::string& title = "modshelf",
                                             int width = kDefaultWidth, int height = kDefaultHeight,
                                             VSync vsync = VSync::On,
                                             WindowFit fit = WindowFit::FullScreenOnPhone);
    // Whether a display of `size` window units is a phone's: taller than wide, as a phone held
    // upright reports it, and no wider than a phone or small tablet (1080 units). Monitors are
    // wider than tall; a monitor turned upright of more than 1080 units keeps a window.
    static bool IsPhoneDisplay(PixelSize size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable size in pixels: what the canvas is sized to.
    PixelSize OutputSize() const;
    // Pixels per window unit (above 1 on high-density displays); mouse positions come in units.
    float PixelsPerUnit() const;
    // Uploads the canvas's frame and shows it. A frame of another size than the window (just after
    // a resize) is scaled to fit and centred.
    void Present(Canvas& canvas);
    // True once after the system asked the window to show its content again (uncovered,
    // restored): a frame that drew nothing presents the last one then.
    bool TakeExposed();
    SDL_Window* Sdl() const { return window; }

  private:
    Window() = default;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    PixelSize textureSize;
    bool exposed = false;
};

}  // namespace engine
