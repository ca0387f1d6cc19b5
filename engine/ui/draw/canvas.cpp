#include "engine/ui/draw/canvas.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/log/log.h"
#include "engine/ui/draw/font_library.h"
#include "engine/ui/draw/picture_file.h"
#include "engine/ui/draw/text_layout.h"

namespace engine {

namespace {

// Pixels along its length of the copy a repeating edge is drawn in tiles of: short enough that
// making it costs little, long enough that a screen-tall edge takes a dozen blits.
constexpr int kEdgeTile = 64;

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// Colours a line's glyph coverage: each pixel takes its run's colour (links may have their own),
// with the glyph coverage times the colour's alpha.
void TintInto(SDL_Surface* out, const RenderedLine& line, const TextLine& textLine, Color color,
              Color linkColor) {
    if (linkColor == color) {
        // One colour for the whole line: arithmetic instead of table look-ups, which the compiler
        // turns into vector code. (t + t / 256) / 256 with t = m * a + 128 is (m * a + 127) / 255
        // for every m and a in 0..255.
        const Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
        const Uint32 ca = color.a;
        const int width = line.width;
        const int height = line.height;
        const std::uint8_t* src = line.coverage.data();
        for (int y = 0; y < height; ++y) {
            auto* dst =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            const std::uint8_t* row = src + static_cast<std::ptrdiff_t>(y) * width;
            for (int x = 0; x < width; ++x) {
                const Uint32 t = Uint32{row[x]} * ca + 128;
                const Uint32 a = (t + (t >> 8)) >> 8;
                dst[x] = a == 0 ? 0u : (a << 24) | rgb;
            }
        }
        return;
    }
    Uint8 alpha[2][256];
    Uint32 rgb[2];
    const Color colors[2] = {color, linkColor};
    for (int k = 0; k < 2; ++k) {
        for (int m = 0; m < 256; ++m) {
            alpha[k][m] = static_cast<Uint8>((m * colors[k].a + 127) / 255);
        }
        rgb[k] = (Uint32{colors[k].r} << 16) | (Uint32{colors[k].g} << 8) | colors[k].b;
    }
    // Which colour each column takes: the link colour inside link runs.
    std::vector<Uint8> column(static_cast<std::size_t>(line.width), 0);
    if (linkColor != color) {
        for (std::size_t r = 0; r < textLine.runs.size() && r < line.runX.size(); ++r) {
            if (textLine.runs[r].link < 0) {
                continue;
            }
            const int from = std::clamp(line.runX[r], 0, line.width);
            const int to = std::clamp(line.runX[r] + line.runWidth[r], 0, line.width);
            std::fill(column.begin() + from, column.begin() + to, Uint8{1});
        }
    }
    const std::uint8_t* src = line.coverage.data();
    for (int y = 0; y < line.height; ++y) {
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < line.width; ++x) {
            const int k = column[static_cast<std::size_t>(x)];
            const Uint8 a = alpha[k][*src++];
            dst[x] = a == 0 ? 0u : (Uint32{a} << 24) | rgb[k];
        }
    }
}

// The colours are painted straight into a texture of `target`: a label holds its coverage and
// the renderer's coloured copy, no third picture.
std::unique_ptr<Texture> Tint(const std::shared_ptr<RendererHandle>& target,
                              const RenderedLine& line, const TextLine& textLine, Color color,
                              Color linkColor) {
    return Texture::PaintedOn(target, line.width, line.height, [&](SDL_Surface* out) {
        TintInto(out, line, textLine, color, linkColor);
    });
}

}  // namespace

Canvas::Canvas(Size reference)
    : Canvas(reference, PixelSize{Round(reference.w), Round(reference.h)}) {}

Canvas::Canvas(Size reference, PixelSize output)
    : mapping(ViewMapping::Fit(reference, output.width, output.height)) {
    CreateTarget();
}

Canvas::~Canvas() {
    DestroyTarget();
}

void Canvas::CreateTarget() {
    const int w = std::max(1, mapping.outputWidth);
    const int h = std::max(1, mapping.outputHeight);
    // The pixels come from the kernel zeroed and mapped in one call: SDL would clear them itself,
    // and each page would then fault on its first write (a millisecond and a half for a phone
    // screen, at every start).
    frameBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    void* memory = mmap(nullptr, frameBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory != MAP_FAILED) {
        frameMemory = memory;
        surface =
            SDL_CreateRGBSurfaceWithFormatFrom(memory, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    } else {
        SDL_OutOfMemory();
    }
    if (surface == nullptr) {
        log::Error(std::string("canvas: cannot create the frame: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (sdl == nullptr) {
        log::Error(std::string("canvas: cannot create the software renderer: ") + SDL_GetError());
        return;
    }
    renderer = std::make_shared<RendererHandle>(RendererHandle{sdl});
    clipDirty = true;
}

void Canvas::DestroyTarget() {
    if (renderer != nullptr) {
        SDL_Renderer* sdl = renderer->renderer;
        // Textures see the handle expire first, so none destroys what the renderer frees.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
    }
    SDL_FreeSurface(surface);
    surface = nullptr;
    if (frameMemory != nullptr)
        munmap(frameMemory, frameBytes);
    frameMemory = nullptr;
}

void Canvas::Resize(PixelSize output) {
    Resize(output, mapping.reference);
}

void Canvas::Resize(PixelSize output, Size reference) {
    if (output.width == mapping.outputWidth && output.height == mapping.outputHeight) {
        // The frame keeps its pixels; only what they show is mapped anew.
        if (reference != mapping.reference) {
            mapping = ViewMapping::Fit(reference, output.width, output.height);
            clipDirty = true;
        }
        return;
    }
    DestroyTarget();
    mapping = ViewMapping::Fit(reference, output.width, output.height);
    CreateTarget();
}

PixelRect Canvas::ToPixels(const Rect& r) const {
    // Rounding both edges (not the size) makes rectangles that share an edge share it in pixels.
    const int x0 = Round(mapping.offsetX + r.x * mapping.scale);
    const int y0 = Round(mapping.offsetY + r.y * mapping.scale);
    const int x1 = Round(mapping.offsetX + (r.x + r.w) * mapping.scale);
    const int y1 = Round(mapping.offsetY + (r.y + r.h) * mapping.scale);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect Canvas::Clip() const {
    if (!clips.empty())
        return clips.back();
    // Pushed clips lie inside this one. Kept inside the frame whatever the mapping's rounding,
    // because the fills write the frame's pixels directly.
    const PixelRect area = ToPixels(Rect{0.0f, 0.0f, mapping.reference.w, mapping.reference.h});
    const int x0 = std::max(0, area.x);
    const int y0 = std::max(0, area.y);
    const int x1 = std::min(surface != nullptr ? surface->w : 0, area.x + area.w);
    const int y1 = std::min(surface != nullptr ? surface->h : 0, area.y + area.h);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {

bool Overlaps(int x, int y, int w, int h, int cx, int cy, int cw, int ch) {
    return w > 0 && h > 0 && cw > 0 && ch > 0 && x < cx + cw && cx < x + w && y < cy + ch &&
           cy < y + h;
}

}  // namespace

void Canvas::ApplyClip() {
    if (!clipDirty || renderer == nullptr) {
        return;
    }
    const PixelRect c = Clip();
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer->renderer, &rect);
    clipDirty = false;
}

void Canvas::BeginFrame(Color background, BackgroundFill fill) {
    if (!clips.empty()) {
        log::Warning("canvas: " + std::to_string(clips.size()) +
                     " clip rectangles were still pushed when the frame began");
        clips.clear();
    }
    clipDirty = true;
    if (surface == nullptr) {
        return;
    }
    FlushRenderer();
    blitted = false;  // every pixel is painted over below
    const PixelRect area = Clip();
    if (area.x > 0 || area.y > 0 || area.w < mapping.outputWidth || area.h < mapping.outputHeight) {
        // The renderer leaves its last clip on the surface; it sets it again for each command.
        SDL_SetClipRect(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0xFF000000u);
    }
    if (fill == BackgroundFill::Skip)
        return;
    background.a = 255;
    FillRect(Rect{0.0f, 0.0f, mapping.reference.w, mapping.reference.h}, background);
}

void Canvas::FillRect(const Rect& rect, Color color) {
    FillPixels(ToPixels(rect), color);
}

void Canvas::FillPixels(const PixelRect& p, Color color) {
    if (surface == nullptr || color.a == 0) {
        return;
    }
    const PixelRect c = Clip();
    const int x0 = std::max(p.x, c.x);
    const int y0 = std::max(p.y, c.y);
    const int x1 = std::min(p.x + p.w, c.x + c.w);
    const int y1 = std::min(p.y + p.h, c.y + c.h);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // Fills write the frame directly: SDL's blended fill is several times slower than this loop,
    // and page dimming overlays cover the whole screen. Queued renderer work goes first.
    FlushRenderer();
    const Uint32 argb =
        (Uint32{255} << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
    if (color.a == 255) {
        // Plain stores, where SDL's fill streams past the cache: what is drawn over a page's
        // background next reads it back from there.
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface->pitch);
            std::fill(row + x0, row + x1, argb);
        }
        return;
    }
    // out = (src * A + dst * (256 - A)) >> 8 on two channels at a time, with A = a + a / 128 so
    // that the full range 0..255 maps onto 0..256; the source's alpha channel counts as 255.
    const Uint32 a = color.a + (color.a >> 7);
    const Uint32 inv = 256 - a;
    const Uint32 srcRb = (argb & 0x00FF00FFu) * a;
    const Uint32 srcAg = ((argb >> 8) & 0x00FF00FFu) * a;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = x0; x < x1; ++x) {
            const Uint32 d = row[x];
            const Uint32 rb = (((d & 0x00FF00FFu) * inv + srcRb) >> 8) & 0x00FF00FFu;
            const Uint32 ag = (((d >> 8) & 0x00FF00FFu) * inv + srcAg) & 0xFF00FF00u;
            row[x] = rb | ag;
        }
    }
}

void Canvas::DrawImage(const Texture& texture, const Rect& destination, Color tint,
                       const std::optional<Rect>& source, bool mirrored) {
    if (renderer == nullptr || tint.a == 0) {
        return;
    }
    const PixelRect p = ToPixels(destination);
    const PixelRect c = Clip();
    if (!Overlaps(p.x, p.y, p.w, p.h, c.x, c.y, c.w, c.h)) {
        return;
    }
    if (texture.Width() <= 0 || texture.Height() <= 0) {
        return;
    }
    PixelRect src{0, 0, texture.Width(), texture.Height()};
    if (source.has_value()) {
        const int x0 = std::clamp(Round(source->x), 0, texture.Width());
        const int y0 = std::clamp(Round(source->y), 0, texture.Height());
        const int x1 = std::clamp(Round(source->x + source->w), 0, texture.Width());
        const int y1 = std::clamp(Round(source->y + source->h), 0, texture.Height());
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        src = PixelRect{x0, y0, x1 - x0, y1 - y0};
    }
    // A picture drawn at another size than its own is scaled once and then blitted, which costs a
    // fraction of scaling (and, for blending, copying) it in every frame.
    const SDL_Rect whole{src.x, src.y, src.w, src.h};
    const SDL_Rect* from = nullptr;
    SDL_Texture* sdl = nullptr;
    if (src.w != p.w || src.h != p.h) {
        sdl = texture.ScaledForRenderer(renderer, src, p.w, p.h);
    }
    if (sdl == nullptr) {
        sdl = texture.ForRenderer(renderer);
        from = &whole;
    }
    if (sdl == nullptr) {
        return;
    }
    Blit(sdl, from, p, tint, mirrored, texture.IsOpaque());
}

void Canvas::DrawPicture(const Texture& texture, const Rect& destination, Color tint,
                         bool mirrored) {
    PixelRect p = ToPixels(destination);
    if (renderer == nullptr || tint.a == 0 || std::abs(p.w - texture.Width()) > 1 ||
        std::abs(p.h - texture.Height()) > 1) {
        DrawImage(texture, destination, tint, std::nullopt, mirrored);
        return;
    }
    p.w = texture.Width();
    p.h = texture.Height();
    const PixelRect c = Clip();
    if (p.w <= 0 || p.h <= 0 || !Overlaps(p.x, p.y, p.w, p.h, c.x, c.y, c.w, c.h)) {
        return;
    }
    SDL_Texture* sdl = texture.ForRenderer(renderer);
    if (sdl == nullptr) {
        return;
    }
    const SDL_Rect whole{0, 0, p.w, p.h};
    Blit(sdl, &whole, p, tint, mirrored, texture.IsOpaque());
}

void Canvas::Blit(SDL_Texture* sdl, const SDL_Rect* source, const PixelRect& p, Color tint,
                  bool mirrored, bool opaque) {
    ApplyClip();
    const SDL_Rect dst{p.x, p.y, p.w, p.h};
    SDL_SetTextureColorMod(sdl, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdl, tint.a);
    SDL_SetTextureBlendMode(sdl,
                            opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (mirrored)
        SDL_RenderCopyEx(renderer->renderer, sdl, source, &dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
    else
        SDL_RenderCopy(renderer->renderer, sdl, source, &dst);
    blitted = true;
}

namespace {

// Two borders in output pixels that fit in `size`: shrunk in proportion when they do not.
std::pair<int, int> FitBorders(float low, float high, int size) {
    int a = std::max(0, Round(low));
    int b = std::max(0, Round(high));
    if (a + b > size) {
        const float total = static_cast<float>(a + b);
        a = Round(static_cast<float>(a) * size / total);
        b = size - a;
    }
    return {a, b};
}

// One axis of a slice: the three spans [start, size] of the source and of the destination.
struct Spans {
    int from[3][2];
    int to[3][2];
};

Spans SliceAxis(int sourceSize, int sourceLow, int sourceHigh, int size, int low, int high) {
    Spans s{};
    int middle = sourceSize - sourceLow - sourceHigh;
    int middleStart = sourceLow;
    // Borders that meet leave no middle to stretch: the row or column where they meet serves.
    if (middle <= 0 && size - low - high > 0) {
        middleStart = std::clamp(sourceLow - 1, 0, sourceSize - 1);
        middle = 1;
    }
    s.from[0][0] = 0;
    s.from[0][1] = sourceLow;
    s.from[1][0] = middleStart;
    s.from[1][1] = std::max(0, middle);
    s.from[2][0] = sourceSize - sourceHigh;
    s.from[2][1] = sourceHigh;
    s.to[0][0] = 0;
    s.to[0][1] = low;
    s.to[1][0] = low;
    s.to[1][1] = std::max(0, size - low - high);
    s.to[2][0] = size - high;
    s.to[2][1] = high;
    return s;
}

}  // namespace

void Canvas::DrawSliced(const Texture& texture, const Rect& destination,
                        const SliceBorders& borders, Color tint, bool centre) {
    if (borders.IsEmpty()) {
        DrawImage(texture, destination, tint);
        return;
    }
    if (renderer == nullptr || tint.a == 0 || texture.Width() <= 0 || texture.Height() <= 0) {
        return;
    }
    const PixelRect p = ToPixels(destination);
    const PixelRect c = Clip();
    if (!Overlaps(p.x, p.y, p.w, p.h, c.x, c.y, c.w, c.h)) {
        return;
    }
    // The corners are `borders` reference units on screen and `borders` times the density in the
    // picture's own pixels.
    const float s = mapping.scale;
    const auto [left, right] = FitBorders(borders.left * s, borders.right * s, p.w);
    const auto [top, bottom] = FitBorders(borders.top * s, borders.bottom * s, p.h);
    const float d = static_cast<float>(texture.Density());
    const auto [fromLeft, fromRight] =
        FitBorders(borders.left * d, borders.right * d, texture.Width());
    const auto [fromTop, fromBottom] =
        FitBorders(borders.top * d, borders.bottom * d, texture.Height());
    if (fromLeft == left && fromRight == right && fromTop == top && fromBottom == bottom &&
        p.w == texture.Width() && p.h == texture.Height()) {
        DrawImage(texture, destination, tint);
        return;
    }
    const Spans x = SliceAxis(texture.Width(), fromLeft, fromRight, p.w, left, right);
    const Spans y = SliceAxis(texture.Height(), fromTop, fromBottom, p.h, top, bottom);
    const bool opaque = texture.IsOpaque() && tint.a == 255;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const PixelRect src{x.from[col][0], y.from[row][0], x.from[col][1], y.from[row][1]};
            const PixelRect dst{p.x + x.to[col][0], p.y + y.to[row][0], x.to[col][1], y.to[row][1]};
            // A piece with no pixels of its own (a border that rounds to none in the picture)
            // leaves its place empty.
            if (src.w <= 0 || src.h <= 0 || (!centre && row == 1 && col == 1) ||
                !Overlaps(dst.x, dst.y, dst.w, dst.h, c.x, c.y, c.w, c.h))
                continue;
            DrawPiece(texture, src, dst, tint, opaque);
        }
    }
}

void Canvas::DrawPiece(const Texture& texture, const PixelRect& src, const PixelRect& dst,
                       Color tint, bool opaque) {
    // A piece of one colour (a panel's centre and straight edges) stretches, filtered or not, to
    // that same colour: it is a fill, which costs a fraction of a blended blit.
    const Texture::Repeats repeats = texture.RepeatsIn(src);
    if (repeats.color.has_value()) {
        FillPixels(dst, Multiply(*repeats.color, tint));
        return;
    }
    // An edge that repeats along its length stretches to the same line over and over: a short
    // stretch of it is made once and drawn in tiles, instead of a copy as long as the edge.
    const bool down = repeats.rows && dst.h > kEdgeTile;
    const bool across = repeats.columns && dst.w > kEdgeTile;
    if (down || across) {
        const int tileW = across ? kEdgeTile : dst.w;
        const int tileH = down ? kEdgeTile : dst.h;
        if (SDL_Texture* sdl = texture.ScaledForRenderer(renderer, src, tileW, tileH, tint)) {
            const PixelRect c = Clip();
            for (int y = 0; y < dst.h; y += tileH) {
                for (int x = 0; x < dst.w; x += tileW) {
                    const PixelRect part{dst.x + x, dst.y + y, std::min(tileW, dst.w - x),
                                         std::min(tileH, dst.h - y)};
                    if (!Overlaps(part.x, part.y, part.w, part.h, c.x, c.y, c.w, c.h))
                        continue;
                    const SDL_Rect from{0, 0, part.w, part.h};
                    Blit(sdl, &from, part, Color::White(), false, opaque);
                }
            }
            return;
        }
    }
    const SDL_Rect from{src.x, src.y, src.w, src.h};
    // A corner at the picture's own size is blitted from the picture itself while untinted; any
    // other piece from a copy made once at its size with the tint in its pixels.
    if (src.w == dst.w && src.h == dst.h && tint == Color::White()) {
        if (SDL_Texture* sdl = texture.ForRenderer(renderer))
            Blit(sdl, &from, dst, tint, false, opaque);
        return;
    }
    if (SDL_Texture* sdl = texture.ScaledForRenderer(renderer, src, dst.w, dst.h, tint)) {
        Blit(sdl, nullptr, dst, Color::White(), false, opaque);
        return;
    }
    // Scaling failed (out of memory): the renderer scales and tints while drawing.
    if (SDL_Texture* sdl = texture.ForRenderer(renderer))
        Blit(sdl, &from, dst, tint, false, opaque);
}

void Canvas::DrawText(const TextLayout& layout, Point position, Color color,
                      std::optional<Color> linkColor) {
    FontLibrary* fonts = layout.Fonts();
    if (renderer == nullptr || fonts == nullptr || layout.Lines().empty()) {
        return;
    }
    const bool recolourLinks = linkColor.has_value() && *linkColor != color;
    if (color.a == 0 && !recolourLinks) {
        return;
    }
    const int pixelSize =
        std::max(1, Round(std::max(1.0f, std::round(layout.Style().fontSize)) * mapping.scale));
    const PixelRect c = Clip();
    const HorizontalAlign align = layout.Style().horizontal;
    SDL_Renderer* r = renderer->renderer;
    for (std::size_t i = 0; i < layout.Lines().size(); ++i) {
        const TextLine& line = layout.Lines()[i];
        // Cull before rendering, so text scrolled out of view costs no font work at all.
        const PixelRect cell = ToPixels(Rect{position.x + line.x, position.y + line.y,
                                             std::max(line.width, 1.0f), line.height});
        if (!Overlaps(cell.x - pixelSize, cell.y - pixelSize, cell.w + 2 * pixelSize,
                      cell.h + 2 * pixelSize, c.x, c.y, c.w, c.h)) {
            continue;
        }
        RenderedLine* rendered = fonts->Line(layout, i, pixelSize);
        if (rendered == nullptr) {
            continue;
        }
        bool hasLink = false;
        for (const TextRun& run : line.runs) {
            hasLink = hasLink || run.link >= 0;
        }
        const Color runLinkColor = recolourLinks && hasLink ? *linkColor : color;
        if (rendered->tinted == nullptr || rendered->tintColor != color ||
            rendered->tintLinkColor != runLinkColor || !rendered->tinted->DrawableOn(renderer)) {
            rendered->tinted = Tint(renderer, *rendered, line, color, runLinkColor);
            rendered->tintColor = color;
            rendered->tintLinkColor = runLinkColor;
        }
        if (rendered->tinted == nullptr) {
            continue;
        }
        SDL_Texture* sdl = rendered->tinted->ForRenderer(renderer);
        if (sdl == nullptr) {
            continue;
        }
        ApplyClip();
        const int w = rendered->width;
        const int h = rendered->height;
        // Anchor the rendered pixels at the aligned edge: at scales other than 1 their width
        // differs a little from the width measured in reference units.
        const float left = mapping.offsetX + (position.x + line.x) * mapping.scale;
        const float lineW = line.width * mapping.scale;
        const int x = align == HorizontalAlign::Left     ? Round(left)
                      : align == HorizontalAlign::Center ? Round(left + lineW * 0.5f - w * 0.5f)
                                                         : Round(left + lineW) - w;
        const int y =
            Round(mapping.offsetY + (position.y + line.y + line.baseline) * mapping.scale) -
            rendered->ascent;
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        const SDL_Rect dst{x, y, w, h};
        SDL_RenderCopy(r, sdl, nullptr, &dst);
        blitted = true;
    }
}

void Canvas::PushClip(const Rect& rect) {
    const PixelRect outer = Clip();
    const PixelRect p = ToPixels(rect);
    const int x0 = std::max(outer.x, p.x);
    const int y0 = std::max(outer.y, p.y);
    const int x1 = std::min(outer.x + outer.w, p.x + p.w);
    const int y1 = std::min(outer.y + outer.h, p.y + p.h);
    clips.push_back(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    clipDirty = true;
}

void Canvas::PopClip() {
    if (clips.empty()) {
        log::Warning("canvas: PopClip without a matching PushClip");
        return;
    }
    clips.pop_back();
    clipDirty = true;
}

Rect Canvas::CurrentClip() const {
    const PixelRect c = Clip();
    const Point topLeft =
        mapping.ToReference(Point{static_cast<float>(c.x), static_cast<float>(c.y)});
    return Rect{topLeft.x, topLeft.y, c.w / mapping.scale, c.h / mapping.scale};
}

void Canvas::FlushRenderer() {
    if (renderer != nullptr) {
        SDL_RenderFlush(renderer->renderer);
    }
}

void Canvas::Flush() {
    FlushRenderer();
    // The frame is opaque by construction (an opaque background, black bars), but SDL's fast
    // blended blit rounds the destination alpha down by a step or two under faint pixels, which
    // would leave screenshots slightly see-through. One pass puts it back to 255.
    if (blitted && surface != nullptr) {
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                row[x] |= 0xFF000000u;
            }
        }
        blitted = false;
    }
}

const SDL_Surface* Canvas::Surface() {
    Flush();
    return surface;
}

const SDL_Surface* Canvas::DisplaySurface() {
    FlushRenderer();
    return surface;
}

std::unique_ptr<Texture> Canvas::CopyArea(const Rect& area) {
    Flush();
    const PixelRect p = ToPixels(area);
    const int x0 = std::max(0, p.x);
    const int y0 = std::max(0, p.y);
    const int x1 = std::min(surface != nullptr ? surface->w : 0, p.x + p.w);
    const int y1 = std::min(surface != nullptr ? surface->h : 0, p.y + p.h);
    if (x1 <= x0 || y1 <= y0)
        return std::make_unique<Texture>(nullptr);
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
    if (copy == nullptr) {
        log::Error(std::string("canvas: cannot copy the frame: ") + SDL_GetError());
        return std::make_unique<Texture>(nullptr);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) {
        const auto* from = static_cast<const Uint8*>(surface->pixels) +
                           static_cast<std::ptrdiff_t>(y) * surface->pitch + x0 * 4;
        auto* to =
            static_cast<Uint8*>(copy->pixels) + static_cast<std::ptrdiff_t>(y - y0) * copy->pitch;
        std::memcpy(to, from, rowBytes);
    }
    auto picture = std::make_unique<Texture>(copy);
    picture->SetDensity(Round(mapping.scale));
    return picture;
}

Color Canvas::PixelAt(int x, int y) {
    Flush();
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
        return Color::Transparent();
    }
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    Color c;
    SDL_GetRGBA(row[x], surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool Canvas::SavePng(const std::filesystem::path& path) {
    Flush();
    if (const std::string failed = engine::SavePng(surface, path); !failed.empty()) {
        log::Error("canvas: cannot save \"" + path.string() + "\": " + failed);
        return false;
    }
    return true;
}

}  // namespace engine
