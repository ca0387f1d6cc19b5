#include "engine/ui/draw/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/draw/utf8.h"

#include <fribidi.h>

namespace engine {

namespace {

constexpr float kFitTolerance = 0.01f;

int ReferencePixelSize(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}

// Parses the address of a link opening tag starting at `pos` ("<link=..."). On success returns
// true, the address, and the position after the closing '>'.
bool ParseLinkOpen(std::string_view s, std::size_t pos, std::string& address, std::size_t& after) {
    constexpr std::string_view kOpen = "<link=";
    if (s.substr(pos, kOpen.size()) != kOpen) {
        return false;
    }
    std::size_t i = pos + kOpen.size();
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        const char quote = s[i];
        const std::size_t close = s.find(quote, i + 1);
        if (close == std::string_view::npos || close + 1 >= s.size() || s[close + 1] != '>') {
            return false;
        }
        address.assign(s.substr(i + 1, close - i - 1));
        after = close + 2;
        return true;
    }
    const std::size_t close = s.find('>', i);
    if (close == std::string_view::npos) {
        return false;
    }
    address.assign(s.substr(i, close - i));
    after = close + 1;
    return true;
}

// Embedding levels of the paragraph text[a, b), one per byte from `a`, and its resolved direction.
bool ResolveLevels(const std::string& text, std::size_t a, std::size_t b, TextDirection direction,
                   std::vector<std::uint8_t>& byteLevels) {
    byteLevels.assign(b - a, 0);
    std::vector<FriBidiChar> chars;
    std::vector<std::size_t> starts;
    for (std::size_t p = a; p < b;) {
        starts.push_back(p);
        chars.push_back(utf8::Next(text, p));
    }
    FriBidiParType base = direction == TextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                          : direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                    : FRIBIDI_PAR_ON;
    if (chars.empty()) {
        return base == FRIBIDI_PAR_RTL;
    }
    const auto n = static_cast<FriBidiStrIndex>(chars.size());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                            levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
        base = FRIBIDI_PAR_LTR;
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : b;
        std::fill(byteLevels.begin() + static_cast<std::ptrdiff_t>(starts[i] - a),
                  byteLevels.begin() + static_cast<std::ptrdiff_t>(end - a),
                  static_cast<std::uint8_t>(levels[i]));
    }
    return FRIBIDI_IS_RTL(base);
}

// Unicode rule L2: from the highest level down to the lowest odd one, reverse every stretch of
// runs at that level or higher.
void ReorderRuns(std::vector<TextRun>& runs) {
    if (runs.empty()) {
        return;
    }
    int highest = 0;
    int lowestOdd = 255;
    for (const TextRun& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level % 2 == 1) {
            lowestOdd = std::min(lowestOdd, r.level);
        }
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= level) {
                ++j;
            }
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

// The pieces of one paragraph that the renderer draws one by one: stretches in one face, at one
// embedding level and on one side of every link edge. Lines are measured piece by piece exactly
// as they will be drawn, so a line that was found to fit does fit.
class ParagraphPieces {
  public:
    ParagraphPieces(FontLibrary& library, const std::string& layoutText,
                    const std::vector<TextLink>& layoutLinks, int referencePixels)
        : fonts(library), text(layoutText), links(layoutLinks), pixelSize(referencePixels) {}

    // Segments text[begin, end) into faces and resolves its embedding levels; true when the
    // paragraph reads right to left.
    bool Resolve(std::size_t begin, std::size_t end, FontWeight weight, TextDirection direction) {
        paragraphBegin = begin;
        fonts.Segment(std::string_view(text).substr(begin, end - begin), weight, runs);
        for (FontRun& r : runs) {
            r.begin += begin;
            r.end += begin;
        }
        return ResolveLevels(text, begin, end, direction, levels);
    }

    // Calls `piece(font, link, level)` for each piece of text[a, b), in logical order. The run
    // and link searches are binary, so measuring a line costs its own length, not the
    // paragraph's.
    template <typename Piece>
    void ForEach(std::size_t a, std::size_t b, Piece&& piece) const {
        auto run = std::upper_bound(runs.begin(), runs.end(), a,
                                    [](std::size_t pos, const FontRun& r) { return pos < r.end; });
        for (; run != runs.end() && run->begin < b; ++run) {
            std::size_t from = std::max(a, run->begin);
            const std::size_t to = std::min(b, run->end);
            while (from < to) {
                int link = -1;
                std::size_t cut = to;
                const auto next = std::upper_bound(
                    links.begin(), links.end(), from,
                    [](std::size_t pos, const TextLink& l) { return pos < l.end; });
                if (next != links.end()) {
                    if (next->begin <= from) {
                        link = static_cast<int>(next - links.begin());
                        cut = std::min(cut, next->end);
                    } else {
                        cut = std::min(cut, next->begin);
                    }
                }
                // Cut again where the embedding level changes: digits and Latin words inside
                // Arabic are pieces of their own, shaped left to right.
                const std::uint8_t level = LevelAt(from);
                std::size_t end = from + 1;
                while (end < cut && LevelAt(end) == level) {
                    ++end;
                }
                FontRun font = *run;
                font.begin = from;
                font.end = end;
                if (level % 2 == 0 && font.direction == RunDirection::RightToLeft) {
                    font.script = 0;
                }
                // An odd level is shaped right to left whatever the face: its neutrals (spaces,
                // brackets, quotation marks) then read in order and come out mirrored.
                font.direction =
                    level % 2 == 1 ? RunDirection::RightToLeft : RunDirection::LeftToRight;
                piece(font, link, static_cast<int>(level));
                from = end;
            }
        }
    }

    float Measure(const FontRun& font) const {
        return static_cast<float>(fonts.Measure(
            std::string_view(text).substr(font.begin, font.end - font.begin), font, pixelSize));
    }

    // Width of text[a, b) in reference units.
    float Width(std::size_t a, std::size_t b) const {
        float total = 0.0f;
        ForEach(a, b, [&](const FontRun& font, int, int) { total += Measure(font); });
        return total;
    }

  private:
    std::uint8_t LevelAt(std::size_t pos) const { return levels[pos - paragraphBegin]; }

    FontLibrary& fonts;
    const std::string& text;
    const std::vector<TextLink>& links;
    int pixelSize;
    std::size_t paragraphBegin = 0;
    std::vector<FontRun> runs;
    std::vector<std::uint8_t> levels;  // one per byte of the paragraph
};

using LineRanges = std::vector<std::pair<std::size_t, std::size_t>>;

// Breaks a paragraph into lines that fit a width: at spaces, and between characters inside a
// word wider than a line.
class LineBreaker {
  public:
    LineBreaker(const std::string& layoutText, const ParagraphPieces& paragraphPieces, float width)
        : text(layoutText), pieces(paragraphPieces), limit(width) {}

    void Break(std::size_t paragraphStart, std::size_t paragraphEnd, LineRanges& ranges) const {
        std::size_t lineStart = paragraphStart;
        std::size_t lastWordEnd = paragraphStart;  // end of the last word placed on the line
        bool hasWord = false;
        // The line's width as the sum of its words' widths (each with the spaces before it,
        // measured once and cached), and how many widths were summed. Each was rounded to a
        // pixel, so only a line whose sum comes near the limit is measured whole: a line shaped
        // word by word costs its length, not its length times its words.
        float summedWidth = 0.0f;
        int summed = 0;
        std::size_t pos = paragraphStart;
        while (pos < paragraphEnd) {
            std::size_t wordStart = pos;
            while (wordStart < paragraphEnd && text[wordStart] == ' ') {
                ++wordStart;
            }
            if (wordStart == paragraphEnd) {
                break;
            }
            std::size_t wordEnd = text.find(' ', wordStart);
            if (wordEnd == std::string::npos || wordEnd > paragraphEnd) {
                wordEnd = paragraphEnd;
            }
            if (!hasWord) {
                // Leading spaces of a paragraph are kept; of a wrapped line, dropped.
                const std::size_t from = lineStart == paragraphStart ? lineStart : wordStart;
                // A first word that fits (nearly every one) is measured once, not by prefixes; so
                // is the first word of each wrapped line below.
                const float width = pieces.Width(from, wordEnd);
                lineStart = width <= limit ? from : BreakWord(from, wordEnd, ranges);
                summedWidth = lineStart == from ? width : pieces.Width(lineStart, wordEnd);
                summed = 1;
                hasWord = true;
            } else {
                const float estimate = summedWidth + pieces.Width(lastWordEnd, wordEnd);
                // Half a pixel of rounding a width, and a pixel of kerning across the space.
                const float doubt = 0.5f * static_cast<float>(summed + 1) + 1.0f;
                const bool fits = estimate + doubt <= limit ? true
                                  : estimate - doubt > limit
                                      ? false
                                      : pieces.Width(lineStart, wordEnd) <= limit;
                if (fits) {
                    summedWidth = estimate;
                    ++summed;
                } else {
                    EmitLine(lineStart, lastWordEnd, ranges);
                    const float width = pieces.Width(wordStart, wordEnd);
                    lineStart = width <= limit ? wordStart : BreakWord(wordStart, wordEnd, ranges);
                    summedWidth = lineStart == wordStart ? width : pieces.Width(lineStart, wordEnd);
                    summed = 1;
                }
            }
            lastWordEnd = wordEnd;
            pos = wordEnd;
        }
        if (hasWord) {
            EmitLine(lineStart, lastWordEnd, ranges);
        } else {
            EmitLine(paragraphStart, paragraphEnd, ranges);
        }
    }

  private:
    void EmitLine(std::size_t a, std::size_t b, LineRanges& ranges) const {
        // Spaces at the end of a line take no room: the break swallowed them.
        while (b > a && text[b - 1] == ' ') {
            --b;
        }
        ranges.emplace_back(a, b);
    }

    // Breaks an over-long word [a, b) between characters into lines of their own; returns the
    // start of what is left, which fits and begins the next line. Each line is found by doubling
    // a prefix until it no longer fits, then bisecting, so a word costs about its length times
    // a logarithm, however long it is.
    std::size_t BreakWord(std::size_t a, std::size_t b, LineRanges& ranges) const {
        while (a < b) {
            std::vector<std::size_t> stops;  // ends of the first characters, found as needed
            std::size_t scan = a;
            const auto reach = [&](std::size_t count) {
                while (stops.size() < count && scan < b) {
                    utf8::Next(text, scan);
                    stops.push_back(scan);
                }
                return stops.size() >= count;
            };
            std::size_t fits = 0;  // this many characters are known to fit
            std::size_t tooMany = 0;
            for (std::size_t count = 1;; count *= 2) {
                if (!reach(count)) {
                    if (pieces.Width(a, b) <= limit) {
                        return a;
                    }
                    tooMany = stops.size();
                    break;
                }
                if (pieces.Width(a, stops[count - 1]) > limit) {
                    tooMany = count;
                    break;
                }
                fits = count;
            }
            while (tooMany - fits > 1) {
                const std::size_t mid = (fits + tooMany) / 2;
                if (pieces.Width(a, stops[mid - 1]) <= limit) {
                    fits = mid;
                } else {
                    tooMany = mid;
                }
            }
            // The longest prefix that fits, but at least one character.
            const std::size_t cut = stops[std::max<std::size_t>(fits, 1) - 1];
            ranges.emplace_back(a, cut);
            a = cut;
        }
        return a;
    }

    const std::string& text;
    const ParagraphPieces& pieces;
    float limit;
};

// One line's runs in visual order, measured, with the key of its rendered pixels.
TextLine MakeLine(const ParagraphPieces& pieces, const std::string& text, FontWeight weight,
                  std::size_t a, std::size_t b, const FontMetrics& metrics, bool rightToLeft) {
    TextLine line;
    line.begin = a;
    line.end = b;
    line.height = static_cast<float>(metrics.lineSkip);
    line.baseline = static_cast<float>(metrics.ascent);
    line.cacheKey = weight == FontWeight::Bold ? "b|" : "r|";
    line.rightToLeft = rightToLeft;
    pieces.ForEach(a, b, [&](const FontRun& font, int link, int level) {
        TextRun run;
        run.font = font;
        run.link = link;
        run.level = level;
        run.width = pieces.Measure(font);
        line.runs.push_back(run);
    });
    ReorderRuns(line.runs);
    for (TextRun& run : line.runs) {
        run.x = line.width;
        line.width += run.width;
        line.cacheKey += std::to_string(run.font.begin - a) + ',' +
                         std::to_string(run.font.end - a) + ',' + std::to_string(run.font.face) +
                         ',' + std::to_string(run.font.script) +
                         (run.font.direction == RunDirection::RightToLeft ? "r;" : ";");
    }
    line.cacheKey += '|';
    line.cacheKey.append(text, a, b - a);
    return line;
}

}  // namespace

TextLayout::TextLayout(FontLibrary& library, std::string_view source, const TextStyle& textStyle,
                       Size layoutBox)
    : fonts(&library),
      markup(source),
      style(textStyle),
      box(layoutBox),
      direction(library.Direction()) {
    ParseMarkup();
    Build();
}

bool TextLayout::IsFor(std::string_view source, const TextStyle& textStyle, Size layoutBox) const {
    return fonts != nullptr && markup == source && style == textStyle && box == layoutBox &&
           direction == fonts->Direction();
}

bool TextLayout::BreaksAsFor(std::string_view source, const TextStyle& textStyle,
                             Size layoutBox) const {
    if (fonts == nullptr || markup != source || style != textStyle ||
        direction != fonts->Direction())
        return false;
    if (style.wrap != TextWrap::On)
        return true;
    const bool wraps = box.w > 0.0f;
    return wraps == (layoutBox.w > 0.0f) && (!wraps || box.w == layoutBox.w);
}

TextLayout TextLayout::InBox(Size layoutBox) const {
    TextLayout placed = *this;
    placed.box = layoutBox;
    placed.PlaceLines();
    return placed;
}

void TextLayout::ParseMarkup() {
    if (!style.links) {
        text = markup;
        return;
    }
    constexpr std::string_view kClose = "</link>";
    const std::string_view s = markup;
    text.reserve(s.size());
    bool open = false;
    const auto closeLink = [&] {
        if (open) {
            links.back().end = text.size();
            if (links.back().end == links.back().begin) {
                links.pop_back();
            }
            open = false;
        }
    };
    std::size_t pos = 0;
    while (pos < s.size()) {
        if (s[pos] == '<') {
            std::string address;
            std::size_t after = 0;
            if (ParseLinkOpen(s, pos, address, after)) {
                closeLink();
                links.push_back(TextLink{std::move(address), text.size(), text.size()});
                open = true;
                pos = after;
                continue;
            }
            if (s.substr(pos, kClose.size()) == kClose) {
                closeLink();
                pos += kClose.size();
                continue;
            }
        }
        text.push_back(s[pos]);
        ++pos;
    }
    closeLink();
}

void TextLayout::Build() {
    const int refPx = ReferencePixelSize(style.fontSize);
    const FontMetrics metrics = fonts->Metrics(fonts->PrimaryFace(style.weight), refPx);
    lineAdvance = static_cast<float>(metrics.lineSkip) * style.lineSpacing;
    lineSkip = static_cast<float>(metrics.lineSkip);
    const bool wrap = style.wrap == TextWrap::On && box.w > 0.0f;

    ParagraphPieces pieces(*fonts, text, links, refPx);
    const LineBreaker breaker(text, pieces, box.w + kFitTolerance);
    LineRanges ranges;
    std::size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) {
            paragraphEnd = text.size();
        }
        const bool rightToLeft =
            pieces.Resolve(paragraphStart, paragraphEnd, style.weight, direction);
        ranges.clear();
        if (wrap) {
            breaker.Break(paragraphStart, paragraphEnd, ranges);
        } else {
            ranges.emplace_back(paragraphStart, paragraphEnd);
        }
        for (const auto& range : ranges) {
            lines.push_back(MakeLine(pieces, text, style.weight, range.first, range.second, metrics,
                                     rightToLeft));
        }
        paragraphStart = paragraphEnd + 1;
    }
    if (text.empty()) {
        lines.clear();
    }
    PlaceLines();
}

void TextLayout::PlaceLines() {
    preferred = Size{};
    for (const TextLine& line : lines) {
        preferred.w = std::max(preferred.w, line.width);
    }
    if (!lines.empty()) {
        preferred.h = static_cast<float>(lines.size() - 1) * lineAdvance + lineSkip;
    }
    const float boxW = box.w > 0.0f ? box.w : preferred.w;
    const float boxH = box.h > 0.0f ? box.h : preferred.h;
    const float slack = boxH - preferred.h;
    const float top = style.vertical == VerticalAlign::Top      ? 0.0f
                      : style.vertical == VerticalAlign::Middle ? slack * 0.5f
                                                                : slack;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextLine& line = lines[i];
        const float room = boxW - line.width;
        HorizontalAlign align = style.horizontal;
        if (line.rightToLeft && align != HorizontalAlign::Center) {
            align = align == HorizontalAlign::Left ? HorizontalAlign::Right : HorizontalAlign::Left;
        }
        line.x = align == HorizontalAlign::Left     ? 0.0f
                 : align == HorizontalAlign::Center ? room * 0.5f
                                                    : room;
        line.y = top + static_cast<float>(i) * lineAdvance;
    }
}

Rect TextLayout::Bounds() const {
    if (lines.empty()) {
        return Rect{};
    }
    float left = lines.front().x;
    float right = lines.front().x + lines.front().width;
    for (const TextLine& line : lines) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    return Rect{left, lines.front().y, right - left, preferred.h};
}

int TextLayout::LinkIndexAt(Point point) const {
    for (const TextLine& line : lines) {
        // A line owns the space down to the next line's top, so the gaps between lines hit too.
        const float cell = std::max(line.height, lineAdvance);
        if (point.y < line.y || point.y >= line.y + cell) {
            continue;
        }
        for (const TextRun& run : line.runs) {
            const float left = line.x + run.x;
            if (run.link >= 0 && point.x >= left && point.x < left + run.width) {
                return run.link;
            }
        }
    }
    return -1;
}

std::string TextLayout::LinkAt(Point point) const {
    const int index = LinkIndexAt(point);
    return index >= 0 ? links[index].address : std::string();
}

}  // namespace engine
