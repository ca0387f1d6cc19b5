// Helpers shared by the drawing tests: a scratch folder and pictures written at run time.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>

#include "engine/ui/draw/geometry.h"
#include "engine/ui/draw/picture_file.h"

namespace engine {

inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace engine

namespace engine::test {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() /
               ("modshelf-draw-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

  private:
    std::filesystem::path path;
};

// Writes a PNG of `w` x `h` whose left half is `left` and right half `right`.
// A file of `text` that no decoder takes for a picture.
inline bool WriteBrokenPicture(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fputs("not a picture", f);
    return std::fclose(f) == 0;
}

inline bool WritePng(const std::filesystem::path& file, int w, int h, Color left, Color right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) {
        return false;
    }
    SDL_Rect l{0, 0, w / 2, h};
    SDL_Rect r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    const bool ok = engine::SavePng(s, file).empty();
    SDL_FreeSurface(s);
    return ok;
}

inline Color SurfacePixel(const SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    const auto* p =
        static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    SDL_memcpy(&value, p, s->format->BytesPerPixel);
    Color c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine::test
