// A picture in memory that a Canvas can draw, uploaded to the canvas's renderer on first use.
// UI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/draw/geometry.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Names one SDL renderer while it lives. The canvas owns it; textures keep a weak reference, so a
// texture never destroys an SDL texture whose renderer (which frees its textures) is gone.
struct RendererHandle {
    SDL_Renderer* renderer = nullptr;
};

enum class TextureFilter { Linear, Nearest };

class Texture {
  public:
    // Takes ownership of `surface`; it is converted to ARGB8888 when it has another format. A null
    // surface gives an empty 0x0 texture that draws nothing.
    explicit Texture(SDL_Surface* surface, TextureFilter filter = TextureFilter::Linear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Size in pixels of the picture.
    int Width() const { return width; }
    int Height() const { return height; }
    Size PixelSize() const { return Size{static_cast<float>(width), static_cast<float>(height)}; }
    // Pixels per reference unit the picture was made for: 1 for "name.png", 2 for "name@2x.png",
    // 3 for "name@3x.png". The picture is laid out at its 1x size whatever its density.
    int Density() const { return density; }
    void SetDensity(int pixelsPerUnit) { density = pixelsPerUnit < 1 ? 1 : pixelsPerUnit; }
    // The size the picture takes in reference units: its pixel size over its density.
    Size UnitSize() const {
        return Size{static_cast<float>(width) / density, static_cast<float>(height) / density};
    }
    // True when every pixel has alpha 255 (drawn without blending when the tint is opaque).
    bool IsOpaque() const { return opaque; }
    // The ARGB8888 pixels (for tests and read-back); null for an empty texture.
    const SDL_Surface* Surface() const { return surface; }

    // The SDL texture for `target`, made on first use and again after the renderer changed.
    SDL_Texture* ForRenderer(const std::shared_ptr<RendererHandle>& target) const;
    // A picture of `width` x `height` pixels that `paint` draws straight into a texture of
    // `target` (ARGB8888, cleared): its pixels are never held here, so it draws on that renderer
    // only, like a picture whose pixels were dropped on upload. Empty when SDL cannot make it.
    static std::unique_ptr<Texture> PaintedOn(const std::shared_ptr<RendererHandle>& target,
                                              int width, int height,
                                              const std::function<void(SDL_Surface*)>& paint);
    // Frees the pixels here once the renderer has its copy, so a large picture is held once, not
    // twice. The picture then draws on that renderer only, unscaled or scaled by the renderer
    // while drawing (Surface() is null); its owner decodes it again for another renderer.
    void DropPixelsOnUpload() { dropPixelsOnUpload = true; }
    // True when the picture can be drawn on `target`: it has its pixels, or its copy there.
    bool DrawableOn(const std::shared_ptr<RendererHandle>& target) const;
    // The part `source` of the picture scaled to `width` x `height` pixels with every pixel
    // multiplied by `tint`, as an SDL texture for `target`. The last few sizes and tints asked for
    // are kept, so a still page blits its pictures instead of scaling them every frame, and a
    // tinted piece is one plain blended blit, not a per-pixel colour-modulated one (several times
    // slower in SDL's software renderer). Null when scaling fails (the caller then scales while
    // drawing).
    SDL_Texture* ScaledForRenderer(const std::shared_ptr<RendererHandle>& target,
                                   const PixelRect& source, int width, int height,
                                   Color tint = Color::White()) const;
    // How the pixels under `source` repeat: all one colour (a panel's centre and straight edges),
    // or every row the same, or every column (a shadow's edges, shaded across and not along).
    // Nothing repeats when the pixels are gone. Worked out once per rectangle and kept, so a
    // sliced shape's pieces are not scanned every frame.
    struct Repeats {
        std::optional<Color> color;
        bool rows = false;
        bool columns = false;
    };
    Repeats RepeatsIn(const PixelRect& source) const;
    // The pixel sizes of the scaled copies kept now, oldest first (for tests and measurements).
    std::vector<engine::PixelSize> ScaledSizes() const;

  private:
    struct Variant {
        PixelRect source;
        int width = 0;
        int height = 0;
        Color tint = Color::White();

        friend bool operator==(const Variant&, const Variant&) = default;
    };
    // The cached SDL texture for `key`, composed on first use.
    SDL_Texture* Cached(const std::shared_ptr<RendererHandle>& target, const Variant& key) const;
    // Draws the picture as `key` asks into `out` (ARGB8888, key.width x key.height, cleared).
    bool Compose(const Variant& key, SDL_Surface* out) const;
    void Release() const;
    void ReleaseScaled() const;

    mutable SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;
    TextureFilter filter;
    bool dropPixelsOnUpload = false;
    mutable SDL_Texture* uploaded = nullptr;
    mutable std::weak_ptr<RendererHandle> uploadedFor;
    int density = 1;
    struct Scaled {
        SDL_Texture* texture = nullptr;
        Variant key;
        std::uint64_t lastUse = 0;
    };
    // A sliced shape keeps one entry per piece that is not of one colour, per size and tint: a
    // page of equal cards shares one set (four corners, the shaded edges), and buttons of a few
    // sizes and looks (pressed, disabled) or chips of a few widths add their own edges.
    static constexpr std::size_t kMaxScaled = 64;
    mutable std::vector<Scaled> scaled;
    mutable std::weak_ptr<RendererHandle> scaledFor;
    mutable std::uint64_t useCount = 0;
    struct KnownRepeats {
        PixelRect source;
        Repeats repeats;
    };
    // A shape's pieces at the few border widths it is drawn with; emptied when full.
    static constexpr std::size_t kMaxKnownRepeats = 64;
    mutable std::vector<KnownRepeats> knownRepeats;
};

}  // namespace engine
