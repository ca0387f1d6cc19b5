// Small value types for drawing: points, sizes, rectangles and colours. Any thread.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// A point in reference units (or output pixels where a function says so); y grows downwards.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    float w = 0.0f;
    float h = 0.0f;

    friend bool operator==(const Size&, const Size&) = default;
};

// An axis-aligned rectangle: origin top-left, y grows downwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool IsEmpty() const { return w <= 0.0f || h <= 0.0f; }
    // Half-open on the right and bottom edges, so rectangles that tile a row never share a point.
    bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    // The common part of two rectangles; empty (w and h 0) when they do not overlap.
    Rect Intersect(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        const float right = std::min(Right(), other.Right());
        const float bottom = std::min(Bottom(), other.Bottom());
        if (right <= left || bottom <= top) {
            return Rect{left, top, 0.0f, 0.0f};
        }
        return Rect{left, top, right - left, bottom - top};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The borders of a sliced (nine-patch) picture: how far in from each edge its corners reach, in
// pixels of the picture's 1x variant (reference units when drawn). The corners keep that size,
// the edges stretch along their length and the centre both ways. All zero: not sliced.
struct SliceBorders {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool IsEmpty() const { return left <= 0.0f && top <= 0.0f && right <= 0.0f && bottom <= 0.0f; }

    friend bool operator==(const SliceBorders&, const SliceBorders&) = default;
};

// Slice borders in whole pixels (of a texture or of the output).
struct PixelBorders {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const PixelBorders&, const PixelBorders&) = default;
};

// A size in whole pixels (outputs, windows).
struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A rectangle in whole pixels (output pixels, texture pixels).
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// An 8-bit RGBA colour, not premultiplied.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    static constexpr Color White() { return Color{255, 255, 255, 255}; }
    static constexpr Color Black() { return Color{0, 0, 0, 255}; }
    static constexpr Color Transparent() { return Color{0, 0, 0, 0}; }

    friend bool operator==(const Color&, const Color&) = default;
};

// Every channel of `c`, alpha included, multiplied by `tint`'s, rounded down as SDL's
// colour-modulated blit rounds.
constexpr Color Multiply(Color c, Color tint) {
    return Color{static_cast<std::uint8_t>(c.r * tint.r / 255),
                 static_cast<std::uint8_t>(c.g * tint.g / 255),
                 static_cast<std::uint8_t>(c.b * tint.b / 255),
                 static_cast<std::uint8_t>(c.a * tint.a / 255)};
}

// The largest rectangle of `contentSize`'s aspect ratio that fits in `box`, centred in it (the
// "preserve aspect" image mode). An empty content size gives the box itself.
Rect FitKeepAspect(Size contentSize, const Rect& box);

}  // namespace engine
