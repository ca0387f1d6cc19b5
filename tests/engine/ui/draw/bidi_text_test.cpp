#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/text_layout.h"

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

}  // namespace
}  // namespace engine
