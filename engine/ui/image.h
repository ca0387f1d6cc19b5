// Image: draws a picture from the TextureCache (by asset path) or a given texture, tinted by its
// colour, stretched, kept in aspect, or sliced (nine-patch) for rounded shapes; without a picture
// it fills its rectangle with the colour. Pictures come at the density variant nearest the
// output's scale and lay out at their 1x size. UI thread only.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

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
    // Authored: a picture that points one way (a back arrow, a chevron) draws flipped left to
    // right while the layout runs right to left. Sliced pictures never flip.
    bool mirrorInRtl = false;
    // Injected: where pictures come from.
    TextureCache* textures = nullptr;

    // Shows the picture at `path` (loaded through the cache on first use).
    void SetSprite(std::string path);
    // Shows `texture`, which the caller keeps alive; null for none.
    void SetTexture(const Texture* texture);
    const SliceBorders& Slice() const { return slice; }
    void SetSlice(const SliceBorders& borders) { slice = borders; }
    // The picture shown (the variant for the last drawn output scale, 1 before any drawing), or
    // null (no picture, or no cache to load it from).
    const Texture* GetTexture();
    // The picture's size in reference units: the size of its 1x variant in pixels; 0 x 0
    // without a picture.
    Size PictureSize();

    bool CoversOpaquely() override;
    void Draw(Canvas& canvas, const Rect& rect, LayoutDirection direction) override;

  private:
    const Texture* TextureFor(float outputScale);

    const Texture* texture = nullptr;
    std::string loadedSprite;
    float loadedScale = 1.0f;
    float drawScale = 1.0f;
    bool explicitTexture = false;
};

}  // namespace engine
