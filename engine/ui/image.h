// Image: draws a picture from the TextureCache (by asset path) or a given texture, tinted by its
// colour; without a picture it fills its rectangle with the colour. UI thread only.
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
    // Injected: where pictures come from.
    TextureCache* textures = nullptr;

    // Shows the picture at `path` (loaded through the cache on first use).
    void SetSprite(std::string path);
    // Shows `texture`, which the caller keeps alive; null for none.
    void SetTexture(const Texture* texture);
    // The picture shown, or null (no picture, or no cache to load it from).
    const Texture* GetTexture();
    // The picture's size in pixels; 0 x 0 without a picture.
    Size PictureSize();

    bool CoversOpaquely() override;
    void Draw(Canvas& canvas, const Rect& rect) override;

  private:
    const Texture* texture = nullptr;
    std::string loadedSprite;
    bool explicitTexture = false;
};

}  // namespace engine
