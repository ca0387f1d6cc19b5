#include "engine/ui/image.h"

#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/texture_cache.h"

namespace engine {

void Image::SetSprite(std::string path) {
    sprite = std::move(path);
    explicitTexture = false;
    texture = nullptr;
    loadedSprite.clear();
    SceneChanges::MarkDirty();
}

void Image::SetTexture(const Texture* newTexture) {
    texture = newTexture;
    explicitTexture = true;
    sprite.clear();
    SceneChanges::MarkDirty();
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

bool Image::CoversOpaquely() {
    if (DrawColor().a != 255)
        return false;
    const Texture* t = GetTexture();
    // A picture kept in its aspect ratio may leave bars; a see-through one shows what is beneath.
    return t == nullptr || (t->IsOpaque() && !preserveAspect);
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
