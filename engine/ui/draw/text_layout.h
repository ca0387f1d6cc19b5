// Lays out a UTF-8 text with link markup into lines of font runs inside a box: preferred size,
// alignment, and hit-testing of links. UI thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/draw/font_library.h"
#include "engine/ui/draw/geometry.h"

namespace engine {

enum class TextWrap { Off, On };
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    // Pixel height of the em in reference units; rounded to whole units for layout.
    float fontSize = 24.0f;
    FontWeight weight = FontWeight::Regular;
    TextWrap wrap = TextWrap::On;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    // Multiplies the font's line distance between the tops of two lines.
    float lineSpacing = 1.0f;
    // False: the text is shown as written, angle brackets and all (what a person typed), with no
    // links.
    bool links = true;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A piece of one line in one face and one bidirectional level, wholly inside or wholly outside
// one link. A line's runs are in visual order, left to right.
struct TextRun {
    FontRun font;    // byte range in TextLayout::Text(), face and script
    int link = -1;   // index into TextLayout::Links(), or -1
    float x = 0.0f;  // from the line's left edge, reference units
    float width = 0.0f;
    int level = 0;  // bidirectional embedding level: odd reads right to left
};

struct TextLine {
    std::size_t begin = 0;  // byte range in Text(); spaces where the line broke are left out
    std::size_t end = 0;
    float x = 0.0f;  // left edge in the box, alignment applied
    float y = 0.0f;  // top edge in the box, alignment applied
    float width = 0.0f;
    float height = 0.0f;    // the font's line distance
    float baseline = 0.0f;  // from y
    std::vector<TextRun> runs;
    std::string cacheKey;      // identifies the rendered pixels (text, runs, weight) for the cache
    bool rightToLeft = false;  // the paragraph's resolved base direction
};

struct TextLink {
    std::string address;
    std::size_t begin = 0;  // byte range in Text()
    std::size_t end = 0;
};

// Markup: `<link="address">visible text</link>`, several per text; quotes may be single, double or
// left out. The tags are removed from the visible text; other angle brackets stay as they are.
// Lines break at '\n' and, with wrapping on, at spaces so that each line fits the box width; a
// word wider than the box is broken between characters. A box width of 0 (or less) means
// unbounded: nothing wraps and alignment is relative to the widest line; a box height of 0 means
// the text's own height. Lines are positioned with their alignment inside the box, which may make
// offsets negative when the text overflows it.
//
// Bidirectional text: each paragraph is resolved with the Unicode bidirectional algorithm
// (FriBiDi) in the font library's base direction; lines break on the logical order, then each
// line's runs are put in visual order, and an odd-level run is shaped right to left by HarfBuzz.
// In a right-to-left paragraph left and right alignment swap, as the layout mirrors.
class TextLayout {
  public:
    TextLayout() = default;
    TextLayout(FontLibrary& fonts, std::string_view markup, const TextStyle& style, Size box);

    // True when this layout was made from exactly these inputs (widgets rebuild only on change).
    bool IsFor(std::string_view markup, const TextStyle& style, Size box) const;
    // True when a layout of these inputs breaks into the same lines as this one: the box may
    // differ where line breaking does not look at it (its height; its width without wrapping).
    bool BreaksAsFor(std::string_view markup, const TextStyle& style, Size box) const;
    // These lines placed in another box, without shaping the text again (see BreaksAsFor).
    TextLayout InBox(Size box) const;

    const std::string& Markup() const { return markup; }
    // The visible text, without link tags.
    const std::string& Text() const { return text; }
    const TextStyle& Style() const { return style; }
    Size Box() const { return box; }
    const std::vector<TextLine>& Lines() const { return lines; }
    const std::vector<TextLink>& Links() const { return links; }
    FontLibrary* Fonts() const { return fonts; }

    // Width of the widest line and height of all lines: what a content-size fitter asks for.
    Size PreferredSize() const { return preferred; }
    // The lines' bounding box inside the layout box (alignment applied).
    Rect Bounds() const;

    // The link under `point` (relative to the box's top-left corner), or -1 / empty.
    int LinkIndexAt(Point point) const;
    std::string LinkAt(Point point) const;

  private:
    void ParseMarkup();
    // Segments each paragraph into faces and levels, breaks it into lines, builds their runs.
    void Build();
    // The preferred size, and each line's place in the box by the alignment.
    void PlaceLines();

    FontLibrary* fonts = nullptr;
    std::string markup;
    std::string text;
    TextStyle style;
    Size box;
    std::vector<TextLine> lines;
    std::vector<TextLink> links;
    Size preferred;
    float lineAdvance = 0.0f;
    float lineSkip = 0.0f;
    TextDirection direction = TextDirection::Auto;
};

}  // namespace engine
