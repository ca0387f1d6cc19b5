// The drawing surface: the app draws in reference units into an ARGB8888 frame of the output's
// pixel size with SDL's software renderer, so headless and windowed frames are identical.
// UI thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/draw/geometry.h"
#include "engine/ui/draw/texture.h"
#include "engine/ui/draw/view_mapping.h"

struct SDL_Surface;
struct SDL_Rect;
struct SDL_Texture;

namespace engine {

class TextLayout;

// Skip: the caller draws an opaque graphic over the whole reference area first.
enum class BackgroundFill { Paint, Skip };

// The reference area (a portrait phone screen, 540x1200 by default; the screen's own shape when
// the caller sizes it so) is scaled uniformly to fit the output and centred; the bars outside it
// (at most a pixel when the shapes agree) stay black and nothing draws there. Drawing calls are
// clipped to the innermost pushed clip rectangle, and nested clips intersect. No SDL subsystem
// needs to be initialised: a headless run draws without a display.
class Canvas {
  public:
    static constexpr Size kDefaultReference{540.0f, 1200.0f};

    // An output of exactly the reference size (scale 1): the headless frame.
    explicit Canvas(Size reference = kDefaultReference);
    Canvas(Size reference, PixelSize output);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Changes the output size (a resized window). Textures upload again on their next draw.
    void Resize(PixelSize output);
    // Changes the output size and the reference area with it: a window resized to another shape
    // lays out a screen of that shape.
    void Resize(PixelSize output, Size reference);
    PixelSize OutputSize() const { return PixelSize{mapping.outputWidth, mapping.outputHeight}; }
    Size ReferenceSize() const { return mapping.reference; }
    // Reference units to output pixels and back (input maps window pixels through it).
    const ViewMapping& Mapping() const { return mapping; }

    // Starts a frame: bars black, the reference area `background`, the clip stack emptied.
    void BeginFrame(Color background, BackgroundFill fill = BackgroundFill::Paint);
    void FillRect(const Rect& rect, Color color);
    // Draws `texture` stretched over `destination`, colour-multiplied by `tint` (its alpha fades
    // the picture). `source` picks a part of the texture, in texture pixels. `mirrored` draws it
    // flipped left to right (an arrow of a right-to-left layout).
    void DrawImage(const Texture& texture, const Rect& destination, Color tint = Color::White(),
                   const std::optional<Rect>& source = std::nullopt, bool mirrored = false);
    // Draws a picture made for `destination`'s size in pixels: where rounding the destination's
    // edges gives a pixel more or less than the picture's own size, it is drawn at its own size
    // from the destination's corner instead of scaled, so no scaled copy of it is made.
    void DrawPicture(const Texture& texture, const Rect& destination, Color tint = Color::White(),
                     bool mirrored = false);
    // True when `texture` can be drawn here (see Texture::DrawableOn).
    bool CanDraw(const Texture& texture) const { return texture.DrawableOn(renderer); }
    // Draws `texture` sliced over `destination`: its corners keep their size in reference units
    // (`borders` are in pixels of the picture's 1x variant; the texture's density maps them to
    // its own pixels), edges and centre stretch. Borders wider than the destination shrink in
    // proportion. Empty borders draw as DrawImage does. Each of the nine pieces draws on its own:
    // one of a single colour as a fill, any other from a copy scaled and tinted to its size.
    // Without `centre`, the middle piece is left out: a shadow whose middle lies under an opaque
    // card draws only its rim.
    void DrawSliced(const Texture& texture, const Rect& destination, const SliceBorders& borders,
                    Color tint = Color::White(), bool centre = true);
    // Draws `layout` with its box's top-left corner at `position`. Links draw in `color` unless
    // `linkColor` is given.
    void DrawText(const TextLayout& layout, Point position, Color color,
                  std::optional<Color> linkColor = std::nullopt);
    void PushClip(const Rect& rect);
    void PopClip();
    // The current clip in reference units (the reference area when none is pushed).
    Rect CurrentClip() const;
    int ClipDepth() const { return static_cast<int>(clips.size()); }

    // Runs the queued drawing so the frame's pixels can be read.
    void Flush();
    // The frame (flushed first); valid until the next Resize.
    const SDL_Surface* Surface();
    // The frame for showing on a display that ignores alpha: the queued drawing is run, but the
    // pass that makes every pixel opaque (for PNGs and pixel reads) is left out.
    const SDL_Surface* DisplaySurface();
    // The frame's pixels under `area` (reference units, clipped to the frame), flushed first, as a
    // picture of the output's density; an empty picture when nothing of the area is in the frame.
    std::unique_ptr<Texture> CopyArea(const Rect& area);
    // One output pixel of the frame (flushed first); transparent outside the frame.
    Color PixelAt(int x, int y);
    // Saves the frame as PNG; logs an error and returns false when the file cannot be written.
    bool SavePng(const std::filesystem::path& path);

  private:
    void CreateTarget();
    void DestroyTarget();
    PixelRect ToPixels(const Rect& r) const;
    PixelRect Clip() const;
    void ApplyClip();
    // FillRect in output pixels, inside the current clip.
    void FillPixels(const PixelRect& area, Color color);
    // One piece of a sliced picture: `source` of `texture` over `destination` (output pixels).
    void DrawPiece(const Texture& texture, const PixelRect& source, const PixelRect& destination,
                   Color tint, bool opaque);
    void FlushRenderer();
    // Blits `sdl` (made for this canvas's renderer) at `dst` with `tint`.
    void Blit(SDL_Texture* sdl, const SDL_Rect* source, const PixelRect& dst, Color tint,
              bool mirrored, bool opaque);

    ViewMapping mapping;
    SDL_Surface* surface = nullptr;
    // The frame's pixels, mapped by the canvas itself (see CreateTarget).
    void* frameMemory = nullptr;
    std::size_t frameBytes = 0;
    std::shared_ptr<RendererHandle> renderer;
    std::vector<PixelRect> clips;
    bool clipDirty = true;
    // Set by renderer blits; Flush then makes the frame opaque again (see there).
    bool blitted = false;
};

}  // namespace engine
