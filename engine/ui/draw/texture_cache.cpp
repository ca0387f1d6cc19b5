#include "engine/ui/draw/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/ui/draw/texture_header.h"

namespace engine {

namespace {

SDL_Surface* MakePlaceholder() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s != nullptr) {
        const Color c = TextureCache::kPlaceholderColor;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    }
    return s;
}

// Why the picture at `file` is not decoded (empty when it may be): its header must name a size
// within the limits, so a small file claiming a huge picture never reaches the decoder.
std::string CheckPictureHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};  // the decoder reports the missing file as it always has
    std::string head(kPictureHeaderBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::optional<PictureSize> size = ReadPictureSize(head);
    if (!size)
        return {};  // not a PNG or JPEG header: the decoder refuses it or decodes it
    if (!PictureSizeAllowed(*size)) {
        return "its header claims " + std::to_string(size->width) + "x" +
               std::to_string(size->height) + " pixels, more than the limit of " +
               std::to_string(kMaxPictureSide) + " a side and " +
               std::to_string(kMaxPicturePixels) + " in all";
    }
    return {};
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path folder)
    : assetsFolder(std::move(folder)),
      placeholder(std::make_unique<Texture>(MakePlaceholder(), TextureFilter::Nearest)) {
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(wanted) & wanted) != wanted) {
        log::Warning(std::string("texture: image decoders missing: ") + IMG_GetError());
    }
}

TextureCache::~TextureCache() = default;

const Texture& TextureCache::Get(std::string_view path) {
    const std::string key(path);
    if (auto found = textures.find(key); found != textures.end()) {
        return found->second != nullptr ? *found->second : *placeholder;
    }
    std::filesystem::path file(key);
    if (file.is_relative()) {
        file = assetsFolder / file;
    }
    std::unique_ptr<Texture> loaded;
    std::string refused = CheckPictureHeader(file);
    if (!refused.empty()) {
        log::Error("texture: cannot load \"" + file.string() + "\": " + refused +
                   "; drawing a placeholder");
    } else if (SDL_Surface* surface = IMG_Load(file.c_str()); surface != nullptr) {
        loaded = std::make_unique<Texture>(surface);
        if (loaded->Surface() == nullptr) {
            loaded.reset();
        }
    } else {
        log::Error("texture: cannot load \"" + file.string() + "\": " + IMG_GetError() +
                   "; drawing a placeholder");
    }
    auto& slot = textures[key];
    slot = std::move(loaded);
    return slot != nullptr ? *slot : *placeholder;
}

void TextureCache::Clear() {
    textures.clear();
}

}  // namespace engine
