// The minimal SDL2 + SDL_ttf program the benchmarks compare the app with.
//   minimal_sdl headless FRAMES   draws FRAMES reference frames headless, prints ms per frame
//   minimal_sdl poll SECONDS      opens a window and runs an event loop at 60 Hz (poll, sleep, no
//                                 drawing, no present): the floor of an idle window
//   minimal_sdl draw SECONDS      the same loop drawing and presenting the reference frame
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/reference/minimal_frame.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::microseconds kFrame(16'667);

int Headless(int frames) {
    reference::MinimalFrame frame;
    if (!frame.Ok()) {
        std::fprintf(stderr, "minimal_sdl: no renderer or font\n");
        return 1;
    }
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i)
        frame.Draw(i);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%.4f ms per frame\n", ms / frames);
    return 0;
}

int Window(double seconds, bool draw) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          405, 900, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          reference::MinimalFrame::kWidth, reference::MinimalFrame::kHeight);
    reference::MinimalFrame frame;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    int n = 0;
    bool quit = false;
    while (!quit && Clock::now() < end) {
        const auto now = Clock::now();
        if (now - last < kFrame)
            std::this_thread::sleep_for(kFrame - (now - last));
        last = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
            quit = quit || e.type == SDL_QUIT;
        if (draw) {
            frame.Draw(n++);
            SDL_Surface* s = frame.Surface();
            SDL_UpdateTexture(texture, nullptr, s->pixels, s->pitch);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const double amount = argc > 2 ? std::atof(argv[2]) : 0.0;
    if (mode == "headless" && amount > 0)
        return Headless(static_cast<int>(amount));
    if ((mode == "poll" || mode == "draw") && amount > 0)
        return Window(amount, mode == "draw");
    std::fprintf(stderr, "usage: minimal_sdl headless FRAMES | poll SECONDS | draw SECONDS\n");
    return 2;
}
