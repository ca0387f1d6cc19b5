// The reference frame of the benchmarks: what a minimal SDL2 + SDL_ttf program draws each frame
// (one filled rectangle and one line of text) into a surface of the phone reference size with
// SDL's software renderer, the same surface kind the app's canvas draws into. UI thread only.
#pragma once

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace reference {

class MinimalFrame {
  public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 1200;

    // Opens the font that fontconfig finds for "Noto Sans"; Ok() is false without one.
    MinimalFrame();
    ~MinimalFrame();
    MinimalFrame(const MinimalFrame&) = delete;
    MinimalFrame& operator=(const MinimalFrame&) = delete;

    bool Ok() const { return renderer != nullptr && font != nullptr; }
    // Clears, fills the rectangle, renders the text line (SDL_ttf, blended) and blits it.
    void Draw(int frame);
    SDL_Surface* Surface() const { return surface; }

  private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
};

}  // namespace reference
