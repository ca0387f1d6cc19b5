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

bool IsRightToLeftScript(std::uint32_t script) {
    const auto tag = [](const char(&t)[5]) {
        return (std::uint32_t(t[0]) << 24) | (std::uint32_t(t[1]) << 16) |
               (std::uint32_t(t[2]) << 8) | std::uint32_t(t[3]);
    };
    return script == tag("Arab") || script == tag("Hebr") || script == tag("Syrc") ||
           script == tag("Thaa");
}

// Embedding levels of the paragraph text[a, b), one per byte, and its resolved direction.
bool ResolveLevels(const std::string& text, std::size_t a, std::size_t b, TextDirection direction,
                   std::vector<std::uint8_t>& byteLevels) {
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
        std::fill(byteLevels.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                  byteLevels.begin() + static_cast<std::ptrdiff_t>(end),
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

void TextLayout::ParseMarkup() {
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
    const int mainFace = fonts->PrimaryFace(style.weight);
    const FontMetrics metrics = fonts->Metrics(mainFace, refPx);
    lineAdvance = static_cast<float>(metrics.lineSkip) * style.lineSpacing;
    const bool wrap = style.wrap == TextWrap::On && box.w > 0.0f;
    const float limit = box.w + kFitTolerance;

    std::vector<FontRun> paragraphRuns;
    // Calls `piece(from, to, run, link)` for each stretch of text[a, b) in one face and on one
    // side of every link edge: the pieces the renderer draws one by one.
    const auto forEachPiece = [&](std::size_t a, std::size_t b, auto&& piece) {
        for (const FontRun& r : paragraphRuns) {
            std::size_t from = std::max(a, r.begin);
            const std::size_t to = std::min(b, r.end);
            while (from < to) {
                int link = -1;
                std::size_t cut = to;
                for (std::size_t k = 0; k < links.size(); ++k) {
                    const TextLink& l = links[k];
                    if (l.begin <= from && from < l.end) {
                        link = static_cast<int>(k);
                        cut = std::min(cut, l.end);
                    } else if (l.begin > from) {
                        cut = std::min(cut, l.begin);
                    }
                }
                piece(from, cut, r, link);
                from = cut;
            }
        }
    };
    const auto measure = [&](std::size_t from, std::size_t to, const FontRun& r) {
        return static_cast<float>(fonts->Measure(std::string_view(text).substr(from, to - from),
                                                 r.face, r.script, refPx));
    };
    // Width of text[a, b) in reference units, measured piece by piece exactly as a line of that
    // text will be, so a line that was found to fit does fit.
    const auto width = [&](std::size_t a, std::size_t b) {
        float total = 0.0f;
        forEachPiece(a, b, [&](std::size_t from, std::size_t to, const FontRun& r, int) {
            total += measure(from, to, r);
        });
        return total;
    };
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const auto emitLine = [&](std::size_t a, std::size_t b) {
        // Spaces at the end of a line take no room: the break swallowed them.
        while (b > a && text[b - 1] == ' ') {
            --b;
        }
        ranges.emplace_back(a, b);
    };
    // Breaks an over-long word [a, b) between characters; returns the start of what is left.
    const auto breakWord = [&](std::size_t a, std::size_t b) {
        while (width(a, b) > limit) {
            std::vector<std::size_t> stops;
            for (std::size_t p = a; p < b;) {
                utf8::Next(text, p);
                stops.push_back(p);
            }
            // The longest prefix that fits, but at least one character.
            std::size_t lo = 0;
            std::size_t hi = stops.size() - 1;
            while (lo < hi) {
                const std::size_t mid = (lo + hi + 1) / 2;
                if (width(a, stops[mid]) <= limit) {
                    lo = mid;
                } else {
                    hi = mid - 1;
                }
            }
            ranges.emplace_back(a, stops[lo]);
            a = stops[lo];
        }
        return a;
    };

    // Embedding level of every byte, filled paragraph by paragraph.
    std::vector<std::uint8_t> levels(text.size() + 1, 0);
    std::size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) {
            paragraphEnd = text.size();
        }
        fonts->Segment(std::string_view(text).substr(paragraphStart, paragraphEnd - paragraphStart),
                       style.weight, paragraphRuns);
        for (FontRun& r : paragraphRuns) {
            r.begin += paragraphStart;
            r.end += paragraphStart;
        }
        const bool paragraphRtl =
            ResolveLevels(text, paragraphStart, paragraphEnd, direction, levels);
        const std::size_t lineCountBefore = ranges.size();
        if (!wrap) {
            ranges.emplace_back(paragraphStart, paragraphEnd);
        } else {
            std::size_t lineStart = paragraphStart;
            std::size_t lastWordEnd = paragraphStart;  // end of the last word placed on the line
            bool hasWord = false;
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
                    lineStart = breakWord(from, wordEnd);
                    hasWord = true;
                } else if (width(lineStart, wordEnd) > limit) {
                    emitLine(lineStart, lastWordEnd);
                    lineStart = breakWord(wordStart, wordEnd);
                }
                lastWordEnd = wordEnd;
                pos = wordEnd;
            }
            if (hasWord) {
                emitLine(lineStart, lastWordEnd);
            } else {
                emitLine(paragraphStart, paragraphEnd);
            }
        }
        // Cut each line into runs at face changes and link edges, and measure them.
        for (std::size_t li = lineCountBefore; li < ranges.size(); ++li) {
            // Plain variables: a lambda below uses them, and clang 14 cannot capture bindings.
            const std::size_t a = ranges[li].first;
            const std::size_t b = ranges[li].second;
            TextLine line;
            line.begin = a;
            line.end = b;
            line.height = static_cast<float>(metrics.lineSkip);
            line.baseline = static_cast<float>(metrics.ascent);
            line.cacheKey = style.weight == FontWeight::Bold ? "b|" : "r|";
            line.rightToLeft = paragraphRtl;
            forEachPiece(a, b, [&](std::size_t from, std::size_t to, const FontRun& r, int link) {
                // Cut again where the embedding level changes: digits and Latin words inside
                // Arabic are runs of their own, shaped left to right.
                while (from < to) {
                    std::size_t cut = from + 1;
                    while (cut < to && levels[cut] == levels[from]) {
                        ++cut;
                    }
                    TextRun run;
                    run.level = levels[from];
                    const bool rtlScript = IsRightToLeftScript(r.script);
                    const std::uint32_t script = run.level % 2 == 0 && rtlScript ? 0u : r.script;
                    run.font = FontRun{from, cut, r.face, script};
                    run.link = link;
                    run.width = measure(from, cut, run.font);
                    line.runs.push_back(run);
                    from = cut;
                }
            });
            ReorderRuns(line.runs);
            for (TextRun& run : line.runs) {
                run.x = line.width;
                line.width += run.width;
                line.cacheKey += std::to_string(run.font.begin - a) + ',' +
                                 std::to_string(run.font.end - a) + ',' +
                                 std::to_string(run.font.face) + ',' +
                                 std::to_string(run.font.script) + ';';
            }
            line.cacheKey += '|';
            line.cacheKey.append(text, a, b - a);
            lines.push_back(std::move(line));
        }
        paragraphStart = paragraphEnd + 1;
    }
    if (text.empty()) {
        lines.clear();
    }

    for (const TextLine& line : lines) {
        preferred.w = std::max(preferred.w, line.width);
    }
    if (!lines.empty()) {
        preferred.h = static_cast<float>(lines.size() - 1) * lineAdvance +
                      static_cast<float>(metrics.lineSkip);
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
