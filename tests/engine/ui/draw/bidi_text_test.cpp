#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/text_layout.h"
#include "engine/ui/draw/utf8.h"

namespace engine {
namespace {

FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
}

// Sets the library's base direction for one test and puts it back.
struct DirectionScope {
    explicit DirectionScope(TextDirection d) { Fonts().SetDirection(d); }
    ~DirectionScope() { Fonts().SetDirection(TextDirection::Auto); }
};

TextStyle OneLine() {
    TextStyle style;
    style.fontSize = 32.0f;
    style.wrap = TextWrap::Off;
    return style;
}

// The text of each run of line 0, in visual order (left to right).
std::vector<std::string> VisualRuns(const TextLayout& layout) {
    std::vector<std::string> runs;
    for (const TextRun& run : layout.Lines().at(0).runs)
        runs.push_back(layout.Text().substr(run.font.begin, run.font.end - run.font.begin));
    return runs;
}

// HarfBuzz joins Arabic letters: four behs in one word take their narrow initial, medial and
// final forms, far narrower than four isolated behs side by side.
TEST(BidiTextTest, ArabicIsShapedIntoJoinedForms) {
    const TextLayout joined(Fonts(), "بببب", OneLine(), Size{});
    const TextLayout isolated(Fonts(), "ب", OneLine(), Size{});
    ASSERT_GT(isolated.PreferredSize().w, 0.0f);
    EXPECT_LT(joined.PreferredSize().w, 0.8f * 4.0f * isolated.PreferredSize().w);
    // The same letters kept apart by zero-width non-joiners stay isolated and wide.
    const TextLayout apart(Fonts(), "ب\u200cب\u200cب\u200cب", OneLine(), Size{});
    EXPECT_GT(apart.PreferredSize().w, joined.PreferredSize().w * 1.2f);
}

// Mixed Arabic and Latin in visual order: the Arabic words read right to left around the Latin
// phrase, which keeps its own left-to-right order, digits included.
TEST(BidiTextTest, MixedTextIsOrderedVisually) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> visual;  // the runs' texts, leftmost first
        bool rightToLeft;
    };
    const Case cases[] = {
        {"Latin inside Arabic",
         "من Minecraft 1.20 إلى",
         {"إلى", " ", "Minecraft 1.20", " ", "من"},
         true},
        {"Arabic inside Latin", "Play مرحبا now", {"Play ", "مرحبا", " now"}, false},
        {"Arabic only", "مصابيح النحاس", {"مصابيح النحاس"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout layout(Fonts(), c.text, OneLine(), Size{});
        ASSERT_EQ(layout.Lines().size(), 1u);
        std::vector<std::string> visual = VisualRuns(layout);
        // Runs may split further at face changes; join neighbours of the same direction.
        std::vector<std::string> merged;
        int lastLevel = -1;
        for (std::size_t i = 0; i < visual.size(); ++i) {
            const int level = layout.Lines()[0].runs[i].level;
            const bool space = visual[i] == " ";
            if (!merged.empty() && level == lastLevel && !space && merged.back() != " ")
                merged.back() += visual[i];
            else
                merged.push_back(visual[i]);
            lastLevel = space ? -1 : level;
        }
        EXPECT_EQ(merged, c.visual);
        EXPECT_EQ(layout.Lines()[0].rightToLeft, c.rightToLeft);
        // Runs sit side by side from the left edge in the order they are listed.
        float x = 0.0f;
        for (const TextRun& run : layout.Lines()[0].runs) {
            EXPECT_FLOAT_EQ(run.x, x);
            x += run.width;
        }
    }
}

// A right-to-left paragraph aligns to the right (left and right swap), wraps on its logical
// order (the first words are on the first line), and the library's direction can make a
// paragraph that opens with a Latin word right to left.
TEST(BidiTextTest, RightToLeftParagraphsAlignRightAndWrapInReadingOrder) {
    TextStyle style;
    style.fontSize = 24.0f;
    style.horizontal = HorizontalAlign::Left;
    const std::string text = "تستبدل الشمس بشمس مربعة ذهبية والقمر بقمر مليء بالفوهات";
    const TextLayout layout(Fonts(), text, style, Size{200.0f, 0.0f});
    ASSERT_GE(layout.Lines().size(), 2u);
    EXPECT_EQ(layout.Lines()[0].begin, 0u);
    EXPECT_EQ(text.substr(0, std::string("تستبدل").size()), "تستبدل");
    for (const TextLine& line : layout.Lines()) {
        EXPECT_TRUE(line.rightToLeft);
        EXPECT_NEAR(line.x + line.width, 200.0f, 0.01f);  // flush right
        // The line's first word in reading order is its rightmost run.
        const TextRun& rightmost = line.runs.back();
        EXPECT_EQ(rightmost.font.begin, line.begin);
    }

    const std::string latinFirst = "Minecraft: مرحبا";
    const TextLayout autoDir(Fonts(), latinFirst, OneLine(), Size{400.0f, 0.0f});
    EXPECT_FALSE(autoDir.Lines()[0].rightToLeft);
    EXPECT_FLOAT_EQ(autoDir.Lines()[0].x, 0.0f);
    {
        DirectionScope rtl(TextDirection::RightToLeft);
        EXPECT_FALSE(autoDir.IsFor(latinFirst, OneLine(), Size{400.0f, 0.0f}));
        const TextLayout forced(Fonts(), latinFirst, OneLine(), Size{400.0f, 0.0f});
        EXPECT_TRUE(forced.Lines()[0].rightToLeft);
        EXPECT_NEAR(forced.Lines()[0].x + forced.Lines()[0].width, 400.0f, 0.01f);
        // The Arabic word now comes first from the left, the Latin word last.
        EXPECT_EQ(VisualRuns(forced).front(), "مرحبا");
        // A Latin-only paragraph in a right-to-left locale still reads left to right inside.
        const TextLayout latin(Fonts(), "Minecraft Bedrock", OneLine(), Size{});
        EXPECT_EQ(VisualRuns(latin).front().substr(0, 9), "Minecraft");
    }
}

// The rendered line follows the layout: with an Arabic word before a Latin one in reading
// order, the Latin glyphs are on the left half of the picture. MODSHELF_BIDI_PNG names a file
// to save the rendering to, for a look against a reference shaper.
TEST(BidiTextTest, RenderingFollowsTheVisualOrder) {
    const std::string text = "أهلاً بك في Minecraft Bedrock 1.21 اليوم";
    TextStyle style = OneLine();
    const TextLayout layout(Fonts(), text, style, Size{});
    Canvas canvas(Size{layout.PreferredSize().w + 20.0f, 60.0f},
                  PixelSize{static_cast<int>(layout.PreferredSize().w) + 20, 60});
    canvas.BeginFrame(Color{255, 255, 255, 255});
    canvas.DrawText(layout, Point{10.0f, 10.0f}, Color{0, 0, 0, 255});
    canvas.Flush();
    if (const char* out = std::getenv("MODSHELF_BIDI_PNG"))
        canvas.SavePng(out);
    // The Latin phrase is in the middle; the last Arabic word ("اليوم") is leftmost.
    const auto& runs = layout.Lines()[0].runs;
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(text.substr(runs.front().font.begin, runs.front().font.end - runs.front().font.begin),
              "اليوم");
    int inkLeft = 0;
    const int width = static_cast<int>(runs.front().width);
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 10 + width; ++x)
            inkLeft += canvas.PixelAt(x, y) != Color{255, 255, 255, 255};
    EXPECT_GT(inkLeft, 30);
}

// The line as a shaper draws it, one code point after another from the left: a run shaped right
// to left comes out reversed, with brackets and guillemets mirrored (rule L4), as HarfBuzz
// draws it.
std::u32string DrawnOrder(const TextLayout& layout) {
    const auto mirror = [](char32_t c) {
        static const std::u32string pairs = U"()[]{}<>\u00ab\u00bb";
        const std::size_t at = pairs.find(c);
        return at == std::u32string::npos ? c : pairs[at ^ 1u];
    };
    std::u32string drawn;
    for (const TextRun& run : layout.Lines().at(0).runs) {
        std::u32string chars;
        for (std::size_t p = run.font.begin; p < run.font.end;)
            chars.push_back(utf8::Next(layout.Text(), p));
        if (run.font.direction == RunDirection::RightToLeft) {
            std::reverse(chars.begin(), chars.end());
            for (char32_t& c : chars)
                c = mirror(c);
        }
        drawn += chars;
    }
    return drawn;
}

std::u32string Utf32(std::string_view s) {
    std::u32string out;
    for (std::size_t p = 0; p < s.size();)
        out.push_back(utf8::Next(s, p));
    return out;
}

// Brackets and quotation marks in Arabic sit where the bidirectional algorithm puts them and
// point the right way. The expected strings are the visual order the `fribidi --rtl` command
// prints for the same texts, with the characters it mirrors; before, a closing guillemet after
// a Latin word was drawn unmirrored on the wrong side of it.
TEST(BidiTextTest, BracketsAndQuotesMirrorAsFribidiOrdersThem) {
    struct Case {
        const char* what;
        const char* text;
        const char* drawn;  // leftmost first
    };
    const Case cases[] = {
        {"guillemets around a Latin word",
         "اضغط «فتح في Minecraft». وإذا سألك الهاتف عن التطبيق، فاختر Minecraft.",
         ".Minecraft رتخاف ،قيبطتلا نع فتاهلا كلأس اذإو .«Minecraft يف حتف» طغضا"},
        {"brackets around a list with a Latin name",
         "من إعدادات هاتفك (التطبيقات، ModShelf، مساحة التخزين)، وسيسألك",
         "كلأسيسو ،(نيزختلا ةحاسم ،ModShelf ،تاقيبطتلا) كفتاه تادادعإ نم"},
        {"a bracket pair around Latin and digits", "اختر «حفظ» (Minecraft 1.21) الآن",
         "نآلا (Minecraft 1.21) «ظفح» رتخا"},
    };
    DirectionScope rtl(TextDirection::RightToLeft);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout layout(Fonts(), c.text, OneLine(), Size{});
        ASSERT_EQ(layout.Lines().size(), 1u);
        EXPECT_TRUE(DrawnOrder(layout) == Utf32(c.drawn));
    }
}

// Laying out grows with the text, not faster: twice the text shapes about twice the bytes, even
// for a paragraph of combining marks, direction marks and a word far wider than the box, which
// used to be measured again from its start for every line it filled.
TEST(BidiTextTest, LayoutWorkGrowsLinearlyWithPathologicalText) {
    const auto pathological = [](int repeats) {
        std::string s;
        for (int i = 0; i < repeats; ++i) {
            s += "word" + std::to_string(i) + "\u200f\u0301\u0301 \u200eمرحبا\u064b" +
                 std::to_string(i % 7) + " ";
        }
        for (int i = 0; i < repeats * 8; ++i) {
            s += static_cast<char>('a' + i % 26);
            s += "\u0300";
        }
        return s;
    };
    TextStyle style;
    style.fontSize = 22.0f;
    const auto shaped = [&](int repeats) {
        FontLibrary& fonts = Fonts();
        const std::size_t before = fonts.MeasuredBytes();
        const TextLayout layout(fonts, pathological(repeats), style, Size{300.0f, 0.0f});
        EXPECT_GT(layout.Lines().size(), static_cast<std::size_t>(repeats / 2));
        return fonts.MeasuredBytes() - before;
    };
    const std::size_t small = shaped(400);
    const std::size_t large = shaped(800);
    EXPECT_LT(static_cast<double>(large), 2.5 * static_cast<double>(small));
}

}  // namespace
}  // namespace engine
