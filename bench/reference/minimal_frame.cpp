/*
 * Draws a small fixed scene with plain SDL calls into a surface in memory. The constructor
 * acquires the surface, a renderer on it and a font, leaving null whatever fails; Draw returns at
 * once unless renderer and font exist. The destructor releases what was acquired.
 */
#include "bench/reference/minimal_frame.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace reference {

namespace {

// Fontconfig returns its closest match, so the path may belong to another family; it is empty when
// nothing matches.
std::string FindFont() {
    std::string path;
    FcInit();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        // The string belongs to the matched pattern, so it is copied before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace

MinimalFrame::MinimalFrame() {
    if (TTF_WasInit() == 0)
        TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr)
        renderer = SDL_CreateSoftwareRenderer(surface);
    const std::string path = FindFont();
    if (!path.empty())
        font = TTF_OpenFont(path.c_str(), 24);
}

MinimalFrame::~MinimalFrame() {
    if (font != nullptr)
        TTF_CloseFont(font);
    // The renderer draws into the surface and must go first.
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    if (surface != nullptr)
        SDL_FreeSurface(surface);
}

void MinimalFrame::Draw(int frame) {
    if (!Ok())
        return;
    SDL_SetRenderDrawColor(renderer, 16, 32, 48, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 200, 60, 60, 255);
    // The box shifts by 0 to 7 pixels, so consecutive frames differ: frame 9 puts it at x 41.
    const SDL_Rect box{40 + frame % 8, 200, 460, 120};
    SDL_RenderFillRect(renderer, &box);
    // The text is rasterised and uploaded anew on each call, with nothing cached between frames.
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Frame on a minimal SDL program",
                                               SDL_Color{255, 255, 255, 255});
    if (text != nullptr) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
        const SDL_Rect dst{40, 400, text->w, text->h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(text);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace reference
