/*
 * Opens an SDL window with a renderer and shows the canvas's finished frames through one streaming
 * texture, kept between frames and rebuilt when the frame's size changes. TryCreate hands back a
 * window with both handles set, or null after the destructor has cleaned up what was half built.
 * An event watch raises a plain bool from inside SDL's queue and TakeExposed reads and clears it,
 * so events must be polled on the thread that uses the window.
 */
#include "engine/ui/draw/window.h"

#include <SDL.h>

#include <string>

#include "engine/log/log.h"
#include "engine/ui/draw/canvas.h"

namespace engine {

namespace {

// Runs inside SDL's event queue, on the thread that polls it (the UI thread).
int WatchExposed(void* data, SDL_Event* event) {
    // The pointer is the address of the window's own `exposed` member, so it is good only until
    // the destructor removes the watch.
    auto* flag = static_cast<bool*>(data);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED)
        *flag = true;
    // SDL ignores a watch's result; the event still reaches the queue.
    return 0;
}

}  // namespace

bool Window::IsPhoneDisplay(PixelSize size) {
    constexpr int kWidestPhone = 1080;
    // 1080 x 2340 passes; 1200 x 1920 is too wide, and a square or empty size fails.
    return size.width > 0 && size.height > size.width && size.width <= kWidestPhone;
}

std::unique_ptr<Window> Window::TryCreate(const std::string& title, int width, int height,
                                          VSync vsync, WindowFit fit) {
    // SDL counts subsystem starts, so this one is paired with the quit in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error(std::string("window: no display: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect display{};
    // If the bounds of display 0 cannot be read, the window keeps the asked-for size.
    if (fit == WindowFit::FullScreenOnPhone && SDL_GetDisplayBounds(0, &display) == 0 &&
        IsPhoneDisplay(PixelSize{display.w, display.h})) {
        windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        log::Info("window: full screen on the phone-sized display " + std::to_string(display.w) +
                  "x" + std::to_string(display.h));
    }
    // Owned before it has any handles, so each early return below runs the destructor, which skips
    // null handles and quits the subsystem.
    std::unique_ptr<Window> w(new Window());
    w->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, windowFlags);
    if (w->window == nullptr) {
        log::Error(std::string("window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    const Uint32 flags = vsync == VSync::On ? SDL_RENDERER_PRESENTVSYNC : 0;
    w->renderer = SDL_CreateRenderer(w->window, -1, flags);
    if (w->renderer == nullptr) {
        // No renderer met the first request: ask for the software one by name, without the vsync
        // flag.
        w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (w->renderer == nullptr) {
        log::Error(std::string("window: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AddEventWatch(&WatchExposed, &w->exposed);
    return w;
}

Window::~Window() {
    // The watch goes first because it writes into this object; then the texture before its
    // renderer, and the renderer before its window.
    SDL_DelEventWatch(&WatchExposed, &exposed);
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

PixelSize Window::OutputSize() const {
    PixelSize size;
    if (SDL_GetRendererOutputSize(renderer, &size.width, &size.height) != 0) {
        SDL_GetWindowSizeInPixels(window, &size.width, &size.height);
    }
    return size;
}

float Window::PixelsPerUnit() const {
    int units = 0;
    int unitsH = 0;
    SDL_GetWindowSize(window, &units, &unitsH);
    const PixelSize pixels = OutputSize();
    // 810 pixels across 405 units give 2.0; a zero width gives 1.0 instead of a division by zero.
    return units > 0 ? static_cast<float>(pixels.width) / static_cast<float>(units) : 1.0f;
}

bool Window::TakeExposed() {
    const bool was = exposed;
    exposed = false;
    return was;
}

void Window::Present(Canvas& canvas) {
    const SDL_Surface* frame = canvas.DisplaySurface();
    if (frame == nullptr) {
        return;
    }
    if (texture == nullptr || textureSize.width != frame->w || textureSize.height != frame->h) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        // A failure leaves `texture` null, so the next Present tries again.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    frame->w, frame->h);
        if (texture == nullptr) {
            log::Error(std::string("window: cannot create the frame texture: ") + SDL_GetError());
            return;
        }
        textureSize = PixelSize{frame->w, frame->h};
        // The frame is opaque but its alpha channel is not made exact for showing: ignore it.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    // SDL copies the bytes without converting them, so the surface must already be ARGB8888; the
    // pitch covers padded rows.
    SDL_UpdateTexture(texture, nullptr, frame->pixels, frame->pitch);
    const PixelSize out = OutputSize();
    const Rect fit = FitKeepAspect(
        Size{static_cast<float>(frame->w), static_cast<float>(frame->h)},
        Rect{0.0f, 0.0f, static_cast<float>(out.width), static_cast<float>(out.height)});
    // A 405 x 900 frame on an 810 x 1900 output becomes 810 x 1800 at y 50. Adding a half rounds
    // the size to the nearest pixel.
    const SDL_Rect dst{static_cast<int>(fit.x), static_cast<int>(fit.y),
                       static_cast<int>(fit.w + 0.5f), static_cast<int>(fit.h + 0.5f)};
    // A frame of the output's size is copied pixel for pixel; filtering is only for a scaled one.
    const bool scaled = dst.w != frame->w || dst.h != frame->h;
    SDL_SetTextureScaleMode(texture, scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Black fills the letterbox bars, which the copy does not touch.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
}

}  // namespace engine
