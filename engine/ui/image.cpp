#include "engine/ui/image.h"

#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/texture_cache.h"

namespace engine {

void Image::SetSprite(std::string path) {
    sprite = std::move(path);
    explicitTexture = false;
    texture = nullptr;
    loadedSprite.clear();
    MarkSceneChanged();
}

void Image::SetTexture(const Texture* newTexture) {
    texture = newTexture;
    explicitTexture = true;
    sprite.clear();
    MarkSceneChanged();
}

const Texture* Image::GetTexture() {
    return TextureFor(drawScale);
}

const Texture* Image::TextureFor(float outputScale) {
    if (explicitTexture)
        return texture;
    if (sprite.empty())
        return nullptr;
    if (texture == nullptr || loadedSprite != sprite || loadedScale != outputScale) {
        if (textures == nullptr)
            return nullptr;
        texture = &textures->Get(sprite, outputScale);
        loadedSprite = sprite;
        loadedScale = outputScale;
    }
    return texture;
}

Size Image::PictureSize() {
    const Texture* t = GetTexture();
    return t == nullptr ? Size{} : t->UnitSize();
}

bool Image::CoversOpaquely() {
    if (DrawColor().a != 255)
        return false;
    const Texture* t = GetTexture();
    // A picture kept in its aspect ratio may leave bars; a see-through one shows what is beneath.
    return t == nullptr || (t->IsOpaque() && !preserveAspect);
}

void Image::Draw(Canvas& canvas, const Rect& rect, LayoutDirection direction) {
    drawScale = canvas.Mapping().scale;
    const Texture* t = TextureFor(drawScale);
    if (t == nullptr) {
        canvas.FillRect(rect, DrawColor());
        return;
    }
    if (!slice.IsEmpty()) {
        canvas.DrawSliced(*t, rect, slice, DrawColor());
        return;
    }
    canvas.DrawImage(*t, preserveAspect ? FitKeepAspect(t->UnitSize(), rect) : rect, DrawColor(),
                     std::nullopt, mirrorInRtl && direction == LayoutDirection::RightToLeft);
}

}  // namespace engine
