/*
 * Maps a requested path and output scale to one picture file, loads it once and hands out
 * references to the kept Texture. FileFor settles the variant, and its path is the key shared by
 * the loaded pictures and the decodes started ahead. Prefetch runs Decode on a worker and keeps
 * the future; Load takes that future if there is one, or else decodes on the spot. Textures and
 * the maps are handled by the calling thread alone, as the worker only produces a Decoded value.
 */
#include "engine/ui/draw/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/ui/draw/picture_file.h"
#include "engine/ui/draw/texture_header.h"

namespace engine {

namespace {

// Already ARGB8888, so the Texture constructor keeps it without converting. When SDL cannot make
// it, the null result turns into an empty 0x0 placeholder.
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
    // An unreadable file is left to the decoder, which reports it as it always has.
    std::optional<PictureSize> size = ReadPictureFileSize(file);
    if (!size)
        return {};  // not a PNG or JPEG header: the decoder refuses it with its reason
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
      placeholder(std::make_unique<Texture>(MakePlaceholder(), TextureFilter::Nearest)) {}

TextureCache::~TextureCache() = default;

namespace {

// "@2x" for density 2. Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about the
// insertion that "@" + std::to_string(d) makes.
std::string DensityTag(int density) {
    std::string tag = "@";
    tag += std::to_string(density);
    tag += 'x';
    return tag;
}

}  // namespace

std::string TextureCache::VariantPath(std::string_view path, int density) {
    std::string file(path);
    if (density <= 1)
        return file;
    const std::size_t slash = file.find_last_of('/');
    const std::size_t dot = file.find_last_of('.');
    // A dot before the last slash belongs to a folder, not an extension, so the tag then goes at
    // the end: "a.b/c" at density 2 gives "a.b/c@2x".
    const std::size_t at =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? file.size() : dot;
    return file.insert(at, DensityTag(density));
}

namespace {

// The density a file's own name states ("x@2x.png": 2), 0 when it names none.
int NamedDensity(std::string_view path) {
    for (int d = 2; d <= TextureCache::kMaxDensity; ++d) {
        const std::string tag = DensityTag(d);
        const std::size_t at = path.rfind(tag);
        if (at == std::string_view::npos)
            continue;
        const std::size_t after = at + tag.size();
        if (after == path.size() || path[after] == '.')
            return d;
    }
    return 0;
}

}  // namespace

std::filesystem::path TextureCache::Resolve(const std::string& path) const {
    std::filesystem::path file(path);
    return file.is_relative() ? assetsFolder / file : file;
}

int TextureCache::DensityFor(std::string_view path, float outputScale) {
    if (const int named = NamedDensity(path); named > 0)
        return named;
    const std::string key(path);
    auto found = variants.find(key);
    if (found == variants.end()) {
        // All densities are probed in one go and kept as bits: files for 1 and 3 give 2 + 8 = 10.
        // The answer, even 0 for no file, holds until Clear, so files added later go unnoticed.
        unsigned present = 0;
        std::error_code ec;
        for (int d = 1; d <= kMaxDensity; ++d) {
            if (std::filesystem::is_regular_file(Resolve(VariantPath(key, d)), ec))
                present |= 1u << d;
        }
        found = variants.emplace(key, present).first;
    }
    int best = 1;
    float bestDistance = -1.0f;
    for (int d = 1; d <= kMaxDensity; ++d) {
        if ((found->second & (1u << d)) == 0)
            continue;
        const float distance = std::abs(static_cast<float>(d) - outputScale);
        // A negative `bestDistance` means nothing was found yet. Densities rise, so <= lets the
        // denser one win a tie: at scale 2 with only 1 and 3 present, both are 1 away and 3 is
        // chosen.
        if (bestDistance < 0.0f || distance <= bestDistance) {
            best = d;
            bestDistance = distance;
        }
    }
    return best;
}

std::pair<std::string, int> TextureCache::FileFor(std::string_view path, float outputScale) {
    const int density = DensityFor(path, outputScale);
    const int named = NamedDensity(path);
    return {named > 0 ? std::string(path) : VariantPath(path, density), density};
}

const Texture& TextureCache::Get(std::string_view path, float outputScale) {
    auto [file, density] = FileFor(path, outputScale);
    return Load(file, density);
}

void TextureCache::Prefetch(std::string_view path) {
    // The key must be built as Get builds it, or Load would not find the future. If Get later uses
    // a scale that picks another variant, this decode stays in `ahead` unused.
    std::string key = FileFor(path, prefetchScale).first;
    if (textures.count(key) != 0 || ahead.count(key) != 0)
        return;
    if (decoder == nullptr) {
        // SDL's per-thread state (its error text) goes with the worker that made it.
        decoder = std::make_unique<JobPool>(1, [] { SDL_TLSCleanup(); });
    }
    // A packaged_task can only be moved, so it is shared to keep the submitted lambda copyable. It
    // captures the resolved path by value and calls the static Decode, so the worker touches no
    // member of the cache.
    auto decoding = std::make_shared<std::packaged_task<Decoded()>>(
        [file = Resolve(key)] { return Decode(file); });
    ahead.emplace(std::move(key), decoding->get_future());
    decoder->Submit([decoding] { (*decoding)(); });
}

TextureCache::Decoded TextureCache::Decode(const std::filesystem::path& file) {
    Decoded decoded;
    decoded.refused = CheckPictureHeader(file);
    if (decoded.refused.empty())
        decoded.picture = DecodePictureFile(file);
    return decoded;
}

const Texture& TextureCache::Load(const std::string& key, int density) {
    if (auto found = textures.find(key); found != textures.end()) {
        return found->second != nullptr ? *found->second : *placeholder;
    }
    const std::filesystem::path file = Resolve(key);
    std::unique_ptr<Texture> loaded;
    Decoded decoded;
    if (auto early = ahead.find(key); early != ahead.end()) {
        // The future is moved out and its entry erased first, since it can be read only once.
        // get() then blocks until the worker has finished this picture.
        std::future<Decoded> waiting = std::move(early->second);
        ahead.erase(early);
        decoded = waiting.get();
    } else {
        decoded = Decode(file);
    }
    const std::string& refused = decoded.refused;
    if (!refused.empty()) {
        log::Error("texture: cannot load \"" + file.string() + "\": " + refused +
                   "; drawing a placeholder");
    } else if (decoded.picture.surface != nullptr) {
        loaded = std::make_unique<Texture>(decoded.picture.surface.release());
        // Null here means the conversion to ARGB8888 failed, which the Texture constructor has
        // logged already; the picture is then recorded as failed like the others.
        if (loaded->Surface() == nullptr) {
            loaded.reset();
        } else {
            loaded->SetDensity(density);
        }
    } else {
        log::Error("texture: cannot load \"" + file.string() + "\": " + decoded.picture.error +
                   "; drawing a placeholder");
    }
    // Failures are stored too, as null, so later requests return the placeholder at once without
    // reading the file again.
    auto& slot = textures[key];
    slot = std::move(loaded);
    return slot != nullptr ? *slot : *placeholder;
}

void TextureCache::Clear() {
    textures.clear();
    variants.clear();
    // Dropping these futures does not wait for the worker: a queued or running decode holds its
    // own task, and its result is discarded when it ends.
    ahead.clear();
}

}  // namespace engine
