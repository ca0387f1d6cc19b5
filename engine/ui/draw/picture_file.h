// Decodes PNG and JPEG pictures into ARGB8888 surfaces and writes surfaces as PNG files. Any
// thread: every call keeps its decoder state to itself.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A decoded picture: its ARGB8888 pixels, or no surface and why not.
struct DecodedPicture {
    SurfacePtr surface;
    std::string error;  // what failed ("not a PNG or JPEG picture", the decoder's own words)
};

// The PNG or JPEG picture held in `bytes`. A picture past the limits of texture_header.h is
// refused from its header, before its pixels are allocated. JPEG's library is loaded the first
// time a JPEG is met, so a run that shows only PNGs never loads it.
DecodedPicture DecodePicture(std::string_view bytes);

// The picture in `file`; the error says so when the file cannot be read.
DecodedPicture DecodePictureFile(const std::filesystem::path& file);

// Writes `surface` (any format) to `file` as an 8-bit RGBA PNG. Empty on success, else what
// failed.
std::string SavePng(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace engine
