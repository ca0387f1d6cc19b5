/*
 * Draws a picture by one of two routes. An unsliced sprite that the picture cache knows is
 * requested at its exact pixel size, with another size or the placeholder standing in until it is
 * ready; anything else comes from the texture cache or the given texture. Drawing records the
 * output scale, pixel size and fade state, and GetTexture, PictureSize and CoversOpaquely answer
 * from that record. OnFrame compares it with the cache's revision to ask for the redraws that
 * drawing itself cannot request.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/texture_cache.h"
#include "engine/ui/picture_cache.h"
#include "engine/ui/rect_layout.h"

namespace engine {

namespace {

// At least one pixel, so a very thin box still makes a valid request: 0.3 units at scale 1 rounds
// to 0 and becomes 1.
int PixelsOf(float units, float scale) {
    return std::max(1, static_cast<int>(std::lround(units * scale)));
}

}  // namespace

void Image::SetSprite(std::string path) {
    sprite = std::move(path);
    explicitTexture = false;
    texture = nullptr;
    // With the old texture and path forgotten, TextureFor has to fetch again on the next use.
    loadedSprite.clear();
    ForgetFade();
    MarkSceneChanged();
}

void Image::SetTexture(const Texture* newTexture) {
    texture = newTexture;
    // Set even for a null texture: Draw then fills the rectangle with the colour and loads
    // nothing.
    explicitTexture = true;
    sprite.clear();
    ForgetFade();
    MarkSceneChanged();
}

void Image::SetPlaceholderColor(Color value) {
    if (placeholderColor != value) {
        placeholderColor = value;
        MarkSceneChanged();
    }
}

void Image::ForgetFade() {
    waiting = false;
    placeholderShown = false;
    fading = false;
    coveredLastDraw = false;
    // Negative means that no fade has started; DrawBudgeted stores the time at the first draw that
    // has a picture.
    fadeStart = -1.0;
    // Zero means not drawn yet, and GetTexture requests no large picture until a drawing has set
    // the size.
    lastWidth = 0;
    lastHeight = 0;
}

void Image::OnActivate() {
    Graphic::OnActivate();
    if (explicitTexture || sprite.empty() || textures == nullptr)
        return;
    // Large pictures are the picture cache's, decoded at the size they are drawn.
    if (pictures != nullptr && slice.IsEmpty() &&
        pictures->Find(sprite, textures->PrefetchScale()) != nullptr)
        return;
    textures->Prefetch(sprite);
}

const Texture* Image::GetTexture() {
    if (!explicitTexture && pictures != nullptr && slice.IsEmpty()) {
        if (const PictureCache::Source* source = pictures->Find(sprite, drawScale)) {
            if (lastWidth <= 0)
                return nullptr;
            return pictures->Request(*source, lastWidth, lastHeight, PictureCache::Use::Prefetch);
        }
    }
    return TextureFor(drawScale);
}

const Texture* Image::TextureFor(float outputScale) {
    if (explicitTexture)
        return texture;
    if (sprite.empty())
        return nullptr;
    // `sprite` is public and may change without SetSprite, so the path is compared on each call; a
    // new output scale may need another density variant.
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
    if (!explicitTexture && pictures != nullptr && slice.IsEmpty()) {
        if (const PictureCache::Source* source = pictures->Find(sprite, drawScale))
            return source->UnitSize();
    }
    const Texture* t = GetTexture();
    return t == nullptr ? Size{} : t->UnitSize();
}

bool Image::CoversOpaquely() {
    // A colour or tint with any transparency lets the ground through, whatever the picture.
    if (DrawColor().a != 255)
        return false;
    if (!explicitTexture && pictures != nullptr && slice.IsEmpty() &&
        pictures->Find(sprite, drawScale) != nullptr)
        return !preserveAspect && coveredLastDraw;
    // With no texture, Draw fills the whole rectangle with the colour, already known to be opaque
    // here.
    const Texture* t = GetTexture();
    // A picture kept in its aspect ratio may leave bars; a see-through one shows what is beneath.
    return t == nullptr || (t->IsOpaque() && !preserveAspect);
}

Rect Image::PictureBox(Size units, const Rect& rect) const {
    return preserveAspect ? FitKeepAspect(units, rect) : rect;
}

void Image::Prefetch() {
    if (explicitTexture || pictures == nullptr || !slice.IsEmpty())
        return;
    // This image may never have been drawn, so the scale is the one that drawn images last gave
    // the cache.
    const float scale = pictures->OutputScale();
    const PictureCache::Source* source = pictures->Find(sprite, scale);
    if (source == nullptr)
        return;
    const Rect box = PictureBox(source->UnitSize(), RectLayout::WorldRect(Object()));
    if (box.w <= 0.0f || box.h <= 0.0f)
        return;
    pictures->Request(*source, PixelsOf(box.w, scale), PixelsOf(box.h, scale),
                      PictureCache::Use::Prefetch);
}

// Returns false, with nothing drawn, when the picture is not the picture cache's, so that Draw
// takes the other route; true also when only a placeholder was painted.
bool Image::DrawBudgeted(Canvas& canvas, const Rect& rect, LayoutDirection direction) {
    if (explicitTexture || pictures == nullptr || !slice.IsEmpty())
        return false;
    const PictureCache::Source* source = pictures->Find(sprite, drawScale);
    if (source == nullptr)
        return false;
    pictures->SetOutputScale(drawScale);
    const Rect box = PictureBox(source->UnitSize(), rect);
    const int width = PixelsOf(box.w, drawScale);
    const int height = PixelsOf(box.h, drawScale);
    lastWidth = width;
    lastHeight = height;
    const Texture* exact = pictures->Request(*source, width, height, PictureCache::Use::Draw);
    if (exact != nullptr && !canvas.CanDraw(*exact)) {
        // Its pixels went to a renderer since replaced: it is decoded again.
        pictures->Forget(*source, width, height);
        exact = pictures->Request(*source, width, height, PictureCache::Use::Draw);
    }
    // While a new size decodes (a resized window), the picture at another size stands in.
    const Texture* picture =
        exact != nullptr ? exact : pictures->Nearest(*source, width, PictureCache::Use::Draw);
    if (picture != nullptr && !canvas.CanDraw(*picture))
        picture = nullptr;
    // Stays true while another size stands in, because the exact one is still to come.
    waiting = exact == nullptr;
    if (waiting)
        seenRevision = pictures->Revision();
    const Color placeholder = MultiplyColors(placeholderColor, Tint());
    if (picture == nullptr) {
        // A picture that cannot be decoded shows the texture cache's fault colour.
        const bool failed = pictures->Failed(*source, width, height);
        canvas.FillRect(box, failed ? TextureCache::kPlaceholderColor : placeholder);
        // A placeholder with some alpha arms the fade, and it stays armed until the fade ends;
        // with a fully transparent one the picture appears at full strength at once.
        placeholderShown = placeholderShown || placeholder.a > 0;
        fading = false;
        coveredLastDraw = failed || placeholder.a == 255;
        return true;
    }
    float alpha = 1.0f;
    if (placeholderShown) {
        const double now = pictures->Now();
        // The clock starts at the first draw that has a picture, not at the request, so decoding
        // time does not use up the fade.
        if (fadeStart < 0.0)
            fadeStart = now;
        alpha = static_cast<float>(
            std::clamp((now - fadeStart) / PictureCache::kFadeSeconds, 0.0, 1.0));
        if (alpha >= 1.0f)
            placeholderShown = false;
    }
    fading = alpha < 1.0f;
    Color drawn = DrawColor();
    if (fading) {
        // The placeholder stays beneath while the picture's alpha rises: halfway through, a drawn
        // alpha of 200 becomes 100.
        canvas.FillRect(box, placeholder);
        drawn.a = static_cast<std::uint8_t>(std::lround(drawn.a * alpha));
    }
    canvas.DrawPicture(*picture, box, drawn,
                       mirrorInRtl && direction == LayoutDirection::RightToLeft);
    // During a fade the picture is see-through, so only an opaque placeholder under it still
    // covers the box.
    coveredLastDraw = picture->IsOpaque() && (!fading || placeholder.a == 255);
    return true;
}

void Image::Draw(Canvas& canvas, const Rect& rect, LayoutDirection direction) {
    // Stored before either route runs, since both choose their pixels by it.
    drawScale = canvas.Mapping().scale;
    if (DrawBudgeted(canvas, rect, direction))
        return;
    const Texture* t = TextureFor(drawScale);
    if (t == nullptr) {
        canvas.FillRect(rect, DrawColor());
        return;
    }
    if (!slice.IsEmpty()) {
        canvas.DrawSliced(*t, rect, slice, DrawColor(), fillCenter);
        return;
    }
    canvas.DrawImage(*t, preserveAspect ? FitKeepAspect(t->UnitSize(), rect) : rect, DrawColor(),
                     std::nullopt, mirrorInRtl && direction == LayoutDirection::RightToLeft);
}

void Image::OnFrame() {
    // Drawing cannot mark the scene changed; the frame step can, so the picture's arrival and
    // each step of its fade get a drawn frame, and a still page stays idle otherwise.
    if (pictures == nullptr)
        return;
    // If the last draw saw revision 7 and the cache is now at 8, the scene is marked once; storing
    // 8 stops the same change from marking it again next frame.
    if (fading || (waiting && pictures->Revision() != seenRevision)) {
        seenRevision = pictures->Revision();
        MarkSceneChanged();
    }
}

}  // namespace engine
