// Image: draws a picture from the TextureCache (by asset path) or a given texture, tinted by its
// colour, stretched, kept in aspect, or sliced (nine-patch) for rounded shapes; without a picture
// it fills its rectangle with the colour. Pictures come at the density variant nearest the
// output's scale and lay out at their 1x size. Large pictures come from the PictureCache when one
// is bound: decoded off the UI thread at the drawn size, with a placeholder colour until they are
// ready and a short fade in. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class PictureCache;
class Texture;
class TextureCache;

class Image : public Graphic {
  public:
    // Authored: the picture's asset path ("" for a plain coloured rectangle) and whether the
    // picture keeps its aspect ratio inside the rectangle instead of stretching.
    std::string sprite;
    bool preserveAspect = false;
    // Authored: slice borders [left, top, right, bottom] in pixels of the 1x picture; when set
    // the picture draws sliced (corners unscaled, edges and centre stretched) and
    // `preserveAspect` does not apply.
    SliceBorders slice;
    // Authored: whether a sliced picture draws its middle; off for a shadow under an opaque card,
    // where the middle would be blended only to be painted over.
    bool fillCenter = true;
    // Authored: a picture that points one way (a back arrow, a chevron) draws flipped left to
    // right while the layout runs right to left. Sliced pictures never flip.
    bool mirrorInRtl = false;
    // Authored: what fills the picture's place while a large picture decodes (a card's colour);
    // multiplied by the tint. Transparent by default: the ground shows until the picture fades in.
    Color placeholderColor = Color::Transparent();
    // Injected, optional: where pictures come from; without them nothing is drawn. Without
    // `pictures`, large pictures load at once through `textures`, as small ones always do.
    TextureCache* textures = nullptr;
    PictureCache* pictures = nullptr;

    // Shows the picture at `path` (loaded through the cache on first use).
    void SetSprite(std::string path);
    // Shows `texture`, which the caller keeps alive; null for none.
    void SetTexture(const Texture* texture);
    const SliceBorders& Slice() const { return slice; }
    void SetSlice(const SliceBorders& borders) { slice = borders; }
    void SetPlaceholderColor(Color value);
    // The picture shown (the variant for the last drawn output scale, 1 before any drawing), or
    // null (no picture, no cache to load it from, or a large picture not decoded yet).
    const Texture* GetTexture();
    // The picture's size in reference units: the size of its 1x variant in pixels; 0 x 0
    // without a picture. A large picture's size comes from its file's header, before decoding.
    Size PictureSize();
    // Starts decoding a large picture at the size the last layout gave this image, though it is
    // not drawn (a pager's panel next to the one on show). Does nothing for other pictures.
    void Prefetch();
    // True while a large picture is shown by its placeholder (not decoded at its size yet).
    bool IsWaiting() const { return waiting; }

    bool CoversOpaquely() override;
    void Draw(Canvas& canvas, const Rect& rect, LayoutDirection direction) override;

  protected:
    // A small picture starts decoding ahead as the image becomes active (see
    // TextureCache::Prefetch), so the page lays out meanwhile.
    void OnActivate() override;
    // While a picture decodes or fades in, asks for the frames that show it.
    void OnFrame() override;

  private:
    const Texture* TextureFor(float outputScale);
    // The rectangle the picture fills inside `rect` and its size in output pixels.
    Rect PictureBox(Size units, const Rect& rect) const;
    bool DrawBudgeted(Canvas& canvas, const Rect& rect, LayoutDirection direction);
    void ForgetFade();

    const Texture* texture = nullptr;
    std::string loadedSprite;
    float loadedScale = 1.0f;
    float drawScale = 1.0f;
    bool explicitTexture = false;
    // The budgeted picture's state as the last drawing saw it.
    bool waiting = false;
    bool placeholderShown = false;
    bool fading = false;
    bool coveredLastDraw = false;
    double fadeStart = -1.0;
    std::uint64_t seenRevision = 0;
    int lastWidth = 0;
    int lastHeight = 0;
};

}  // namespace engine
