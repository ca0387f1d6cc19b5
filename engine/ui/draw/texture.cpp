#include "engine/ui/draw/texture.h"

#include <SDL.h>

#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {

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

}  // namespace

Texture::Texture(SDL_Surface* source, TextureFilter textureFilter) : filter(textureFilter) {
    if (source == nullptr) {
        return;
    }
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

Texture::~Texture() {
    Release();
    ReleaseScaled();
    SDL_FreeSurface(surface);
}

void Texture::ReleaseScaled() const {
    if (!scaledFor.expired()) {
        for (const Scaled& v : scaled) {
            SDL_DestroyTexture(v.texture);
        }
    }
    scaled.clear();
    scaledFor.reset();
}

SDL_Texture* Texture::ScaledForRenderer(const std::shared_ptr<RendererHandle>& target,
                                        const PixelRect& source, int w, int h) const {
    if (surface == nullptr || target == nullptr || w <= 0 || h <= 0) {
        return nullptr;
    }
    if (scaledFor.lock() != target) {
        ReleaseScaled();
        scaledFor = target;
    }
    ++useCount;
    for (Scaled& v : scaled) {
        if (v.source == source && v.width == w && v.height == h) {
            v.lastUse = useCount;
            return v.texture;
        }
    }
    SDL_Surface* resized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (resized == nullptr) {
        return nullptr;
    }
    const SDL_Rect src{source.x, source.y, source.w, source.h};
    const int stretched = filter == TextureFilter::Linear
                              ? SDL_SoftStretchLinear(surface, &src, resized, nullptr)
                              : SDL_SoftStretch(surface, &src, resized, nullptr);
    SDL_Texture* made =
        stretched == 0 ? SDL_CreateTextureFromSurface(target->renderer, resized) : nullptr;
    SDL_FreeSurface(resized);
    if (made == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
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
    scaled.push_back(Scaled{made, source, w, h, useCount});
    return made;
}

void Texture::Release() const {
    if (uploaded != nullptr && !uploadedFor.expired()) {
        SDL_DestroyTexture(uploaded);
    }
    uploaded = nullptr;
    uploadedFor.reset();
}

SDL_Texture* Texture::ForRenderer(const std::shared_ptr<RendererHandle>& target) const {
    if (surface == nullptr || target == nullptr) {
        return nullptr;
    }
    if (uploaded != nullptr && uploadedFor.lock() == target) {
        return uploaded;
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
    return uploaded;
}

}  // namespace engine
