/*
 * Holds a picture's ARGB8888 pixels and turns them into SDL textures on demand, keeping the
 * results for reuse. ForRenderer uploads the whole picture, while ScaledForRenderer goes through
 * Cached and Compose to bake a scaled, tinted piece into a texture of its own. Both kinds are
 * remembered with a weak handle to their renderer and replaced when another renderer asks while
 * the pixels are still held. Uploads, scaled copies and new repeat scans all read those pixels, so
 * once they are freed only the uploaded texture and the answers RepeatsIn already keeps remain
 * usable.
 */
#include "engine/ui/draw/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {

// Reads each pixel as a 32-bit word with alpha in the top byte, so the surface must be ARGB8888,
// which the constructor ensures before calling. The first pixel with alpha below 255 ends the
// scan.
bool AllOpaque(const SDL_Surface* s) {
    if (s->format->Amask == 0) {
        return true;
    }
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & 0xFF000000u) != 0xFF000000u) {
                return false;
            }
        }
    }
    return true;
}

// A streaming texture of `target` whose pixels `paint` draws (ARGB8888, cleared first) straight
// into the texture's own memory, so no second copy of the picture is made. Null when SDL cannot
// make it or `paint` fails.
SDL_Texture* PaintedTexture(SDL_Renderer* target, int width, int height,
                            const std::function<bool(SDL_Surface*)>& paint) {
    SDL_Texture* made = SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, width, height);
    if (made == nullptr)
        return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool drawn = false;
    // Locked memory need not hold the texture's earlier contents, hence the clearing fill before
    // `paint`. The && chain also keeps `paint` from seeing a null view.
    if (SDL_LockTexture(made, nullptr, &pixels, &pitch) == 0) {
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch,
                                                               SDL_PIXELFORMAT_ARGB8888);
        drawn = view != nullptr && SDL_FillRect(view, nullptr, 0) == 0 && paint(view);
        // The view only borrows the locked memory, so freeing it leaves the pixels alone. It goes
        // before the unlock, after which `pixels` may no longer be used.
        SDL_FreeSurface(view);
        SDL_UnlockTexture(made);
    }
    if (!drawn) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

}  // namespace

Texture::Texture(SDL_Surface* source, TextureFilter textureFilter) : filter(textureFilter) {
    if (source == nullptr) {
        return;
    }
    // From here on `source` belongs to this object: it is either kept as `surface` or freed right
    // after conversion, even a failed one. After a failure the picture stays 0x0 with a null
    // surface, which is how TextureCache::Load recognises it.
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(source);
        if (surface == nullptr) {
            log::Error(std::string("texture: cannot convert picture: ") + SDL_GetError());
            return;
        }
    } else {
        surface = source;
    }
    width = surface->w;
    height = surface->h;
    opaque = AllOpaque(surface);
}

std::unique_ptr<Texture> Texture::PaintedOn(const std::shared_ptr<RendererHandle>& target,
                                            int width, int height,
                                            const std::function<void(SDL_Surface*)>& paint) {
    // Every failure returns this empty picture, not a null pointer, so callers can use the result
    // unchecked and ask DrawableOn whether it has anything to draw.
    auto painted = std::make_unique<Texture>(nullptr);
    if (target == nullptr || width <= 0 || height <= 0)
        return painted;
    SDL_Texture* made = PaintedTexture(target->renderer, width, height, [&](SDL_Surface* view) {
        paint(view);
        return true;
    });
    if (made == nullptr) {
        log::Error(std::string("texture: cannot make a picture: ") + SDL_GetError());
        return painted;
    }
    painted->width = width;
    painted->height = height;
    // With `surface` left null, ForRenderer can only hand back this texture, and only for
    // `target`; `opaque` stays false because the painted pixels are not scanned.
    painted->uploaded = made;
    painted->uploadedFor = target;
    painted->dropPixelsOnUpload = true;
    return painted;
}

Texture::~Texture() {
    Release();
    ReleaseScaled();
    SDL_FreeSurface(surface);
}

void Texture::ReleaseScaled() const {
    // An expired handle means the renderer has already freed these textures, so their pointers are
    // just forgotten.
    if (!scaledFor.expired()) {
        for (const Scaled& v : scaled) {
            SDL_DestroyTexture(v.texture);
        }
    }
    scaled.clear();
    scaledFor.reset();
}

SDL_Texture* Texture::ScaledForRenderer(const std::shared_ptr<RendererHandle>& target,
                                        const PixelRect& source, int w, int h, Color tint) const {
    Variant key;
    key.source = source;
    key.width = w;
    key.height = h;
    key.tint = tint;
    return Cached(target, key);
}

std::vector<engine::PixelSize> Texture::ScaledSizes() const {
    std::vector<engine::PixelSize> sizes;
    for (const Scaled& v : scaled)
        sizes.push_back(engine::PixelSize{v.key.width, v.key.height});
    return sizes;
}

namespace {

// Copies `src` of `from` into `dst` of `to`, filtered when the sizes differ. Both are ARGB8888.
bool StretchPiece(SDL_Surface* from, SDL_Rect src, SDL_Surface* to, SDL_Rect dst,
                  TextureFilter filter) {
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0)
        return true;
    // At equal sizes the plain stretch copies pixel for pixel, whichever filter is set. Both
    // stretches overwrite the destination without blending, so the source's alpha arrives
    // unchanged.
    if (src.w == dst.w && src.h == dst.h)
        return SDL_SoftStretch(from, &src, to, &dst) == 0;
    return (filter == TextureFilter::Linear ? SDL_SoftStretchLinear(from, &src, to, &dst)
                                            : SDL_SoftStretch(from, &src, to, &dst)) == 0;
}

// An ARGB8888 pixel with every channel multiplied by `tint`, rounded as SDL's colour-modulated
// blit rounds (as Multiply in geometry.h).
Uint32 MultiplyPixel(Uint32 p, Color tint) {
    // Each channel becomes value * tint / 255, rounded down: 200 under a tint of 128 gives 25600 /
    // 255 = 100, and a tint of 255 leaves the value as it was. The products fit easily in 32 bits.
    const Uint32 r = tint.r, g = tint.g, b = tint.b, a = tint.a;
    return (((p >> 24) * a / 255) << 24) | ((((p >> 16) & 0xFF) * r / 255) << 16) |
           ((((p >> 8) & 0xFF) * g / 255) << 8) | ((p & 0xFF) * b / 255);
}

// Multiplies every pixel of the ARGB8888 `surface` inside `area` by `tint`.
void Multiply(SDL_Surface* surface, const SDL_Rect& area, Color tint) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = area.x; x < area.x + area.w; ++x)
            row[x] = MultiplyPixel(row[x], tint);
    }
}

// Whether every row of `area` of the ARGB8888 `surface` holds the same pixels as its first.
bool RowsRepeat(const SDL_Surface* surface, const SDL_Rect& area) {
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    const auto* first = reinterpret_cast<const Uint32*>(
        pixels + static_cast<std::ptrdiff_t>(area.y) * surface->pitch);
    for (int y = area.y + 1; y < area.y + area.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) *
                                                                       surface->pitch);
        // Only the `area.w` pixels inside the area are compared, so differences to its left or
        // right do not count. An area one row high passes without a comparison.
        if (std::memcmp(row + area.x, first + area.x, sizeof(Uint32) * area.w) != 0)
            return false;
    }
    return true;
}

// Whether every row of `area` of the ARGB8888 `surface` is one pixel value repeated.
bool ColumnsRepeat(const SDL_Surface* surface, const SDL_Rect& area) {
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) *
                                                                       surface->pitch);
        for (int x = area.x + 1; x < area.x + area.w; ++x) {
            if (row[x] != row[area.x])
                return false;
        }
    }
    return true;
}

}  // namespace

Texture::Repeats Texture::RepeatsIn(const PixelRect& source) const {
    // Kept answers are looked up before the pixels are needed, so a rectangle scanned earlier
    // still gets its answer after the pixels were dropped. The missing-pixels answer below is not
    // stored.
    for (const KnownRepeats& known : knownRepeats) {
        if (known.source == source)
            return known.repeats;
    }
    if (surface == nullptr)
        return {};
    Repeats repeats;
    const int x0 = std::max(0, source.x);
    const int y0 = std::max(0, source.y);
    const int x1 = std::min(width, source.x + source.w);
    const int y1 = std::min(height, source.y + source.h);
    // The clipped size equals the requested one only when the rectangle lies wholly inside the
    // picture. In a 10 pixel wide picture, x 8 with width 4 clips to 8..10, 2 pixels and not 4, so
    // nothing repeats. This also keeps the scans within the surface.
    if (source.w > 0 && source.h > 0 && x1 - x0 == source.w && y1 - y0 == source.h) {
        const SDL_Rect area{source.x, source.y, source.w, source.h};
        repeats.rows = RowsRepeat(surface, area);
        repeats.columns = ColumnsRepeat(surface, area);
        // Rows of one value each, all equal to the first row, mean a single colour, so the top
        // left pixel stands for the whole area. For example 0xFF102030 becomes red 16, green 32,
        // blue 48, alpha 255.
        if (repeats.rows && repeats.columns) {
            const Uint32 p = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(source.y) * surface->pitch)[source.x];
            repeats.color =
                Color{static_cast<std::uint8_t>((p >> 16) & 0xFF),
                      static_cast<std::uint8_t>((p >> 8) & 0xFF),
                      static_cast<std::uint8_t>(p & 0xFF), static_cast<std::uint8_t>(p >> 24)};
        }
    }
    if (knownRepeats.size() >= kMaxKnownRepeats)
        knownRepeats.clear();
    knownRepeats.push_back(KnownRepeats{source, repeats});
    return repeats;
}

bool Texture::Compose(const Variant& key, SDL_Surface* out) const {
    const SDL_Rect src{key.source.x, key.source.y, key.source.w, key.source.h};
    const SDL_Rect whole{0, 0, key.width, key.height};
    if (!StretchPiece(surface, src, out, whole, filter))
        return false;
    // Tinting after the stretch touches only the output's pixels and leaves `surface` unaltered
    // for other variants.
    if (key.tint != Color::White())
        Multiply(out, whole, key.tint);
    return true;
}

// The returned texture stays owned by this object: a later call may destroy it to make room or
// because the renderer changed, so callers should not hold on to it. Null pixels give null even
// for a key that is still cached.
SDL_Texture* Texture::Cached(const std::shared_ptr<RendererHandle>& target,
                             const Variant& key) const {
    if (surface == nullptr || target == nullptr || key.width <= 0 || key.height <= 0) {
        return nullptr;
    }
    // An empty or expired handle locks to null, which never equals the non-null `target`, so the
    // first call and a call after the renderer's death both start afresh here.
    if (scaledFor.lock() != target) {
        ReleaseScaled();
        scaledFor = target;
    }
    ++useCount;
    for (Scaled& v : scaled) {
        if (v.key == key) {
            v.lastUse = useCount;
            return v.texture;
        }
    }
    // The new texture is made before any old one is evicted, so a failure leaves the cached copies
    // untouched.
    SDL_Texture* made = PaintedTexture(target->renderer, key.width, key.height,
                                       [&](SDL_Surface* view) { return Compose(key, view); });
    if (made == nullptr) {
        return nullptr;
    }
    // Each call raises `useCount`, so the smallest `lastUse` marks the copy unused for longest.
    // With 64 copies kept, a 65th key replaces that one. Erasing keeps the others in creation
    // order, which ScaledSizes reports.
    if (scaled.size() >= kMaxScaled) {
        auto oldest = scaled.begin();
        for (auto it = scaled.begin(); it != scaled.end(); ++it) {
            if (it->lastUse < oldest->lastUse) {
                oldest = it;
            }
        }
        SDL_DestroyTexture(oldest->texture);
        scaled.erase(oldest);
    }
    scaled.push_back(Scaled{made, key, useCount});
    return made;
}

void Texture::Release() const {
    if (uploaded != nullptr && !uploadedFor.expired()) {
        SDL_DestroyTexture(uploaded);
    }
    uploaded = nullptr;
    uploadedFor.reset();
}

bool Texture::DrawableOn(const std::shared_ptr<RendererHandle>& target) const {
    return surface != nullptr ||
           (uploaded != nullptr && target != nullptr && uploadedFor.lock() == target);
}

SDL_Texture* Texture::ForRenderer(const std::shared_ptr<RendererHandle>& target) const {
    if (target == nullptr) {
        return nullptr;
    }
    if (uploaded != nullptr && uploadedFor.lock() == target) {
        return uploaded;
    }
    // This check comes before Release, so asking for another renderer after the pixels were
    // dropped returns null without losing the copy the first renderer still draws.
    if (surface == nullptr) {
        return nullptr;
    }
    Release();
    uploaded = SDL_CreateTextureFromSurface(target->renderer, surface);
    if (uploaded == nullptr) {
        log::Error(std::string("texture: cannot upload picture: ") + SDL_GetError());
        return nullptr;
    }
    uploadedFor = target;
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(
        uploaded, filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // The pixels go only after the upload succeeded; a failed one returns above with `surface`
    // intact, so the next call can try again.
    if (dropPixelsOnUpload) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    return uploaded;
}

}  // namespace engine
