#include "engine/ui/image.h"

#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/texture_cache.h"

namespace engine {

void Image::SetSprite(std::string path) {
    sprite = std::move(path);
    explicitTexture = false;
    texture = nullptr;
    loadedSprite.clear();
}

void Image::SetTexture(const Texture* newTexture) {
    texture = newTexture;
    explicitTexture = true;
    sprite.clear();
}

const Texture* Image::GetTexture() {
    if (explicitTexture)
        return texture;
    if (sprite.empty())
        return nullptr;
    if (texture == nullptr || loadedSprite != sprite) {
        if (textures == nullptr)
            return nullptr;
        texture = &textures->Get(sprite);
        loadedSprite = sprite;
    }
    return texture;
}

Size Image::PictureSize() {
    const Texture* t = GetTexture();
    return t == nullptr ? Size{} : t->PixelSize();
}

void Image::Draw(Canvas& canvas, const Rect& rect) {
    const Texture* t = GetTexture();
    if (t == nullptr) {
        canvas.FillRect(rect, DrawColor());
        return;
    }
    canvas.DrawImage(*t, preserveAspect ? FitKeepAspect(t->PixelSize(), rect) : rect, DrawColor());
}

}  // namespace engine
