#include "engine/ui/draw/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// One font library for the whole binary: opening fonts is the slow part, and the cases share no
// state through it that changes a result.
FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
}

TextStyle Style(TextWrap wrap = TextWrap::On) {
    TextStyle s;
    s.fontSize = 24.0f;
    s.wrap = wrap;
    return s;
}

// The width of `text` on one line, as a layout measures it.
float WidthOf(const std::string& text) {
    return TextLayout(Fonts(), text, Style(TextWrap::Off), Size{}).PreferredSize().w;
}

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.Lines()) {
        out.push_back(layout.Text().substr(line.begin, line.end - line.begin));
    }
    return out;
}

TEST(TextLayoutTest, PrimaryFontIsNotoSans) {
    ASSERT_TRUE(Fonts().HasPrimary());
    EXPECT_NE(Fonts().FaceFile(Fonts().PrimaryFace(FontWeight::Regular)).find("NotoSans"),
              std::string::npos);
    EXPECT_NE(Fonts().FaceFile(Fonts().PrimaryFace(FontWeight::Bold)).find("Bold"),
              std::string::npos);
}

// Fontconfig searches on a thread of its own: libraries made side by side and one dropped while
// its search may still run must neither lose their faces nor release fontconfig under a search.
TEST(TextLayoutTest, LibrariesMadeTogetherOrDroppedAtOnceFindTheirFacesSafely) {
    { FontLibrary dropped; }
    auto first = std::make_unique<FontLibrary>();
    FontLibrary second;
    { FontLibrary droppedMeanwhile; }
    first.reset();
    ASSERT_TRUE(second.HasPrimary());
    EXPECT_EQ(second.FaceFile(second.PrimaryFace(FontWeight::Regular)),
              Fonts().FaceFile(Fonts().PrimaryFace(FontWeight::Regular)));
}

// A label measured for its preferred size is placed in its rectangle without shaping again:
// the placed lines must be where a fresh layout of that rectangle puts them.
TEST(TextLayoutTest, MeasuredLinesPlacedInABoxMatchAFreshLayoutOfIt) {
    const std::string paragraph = "Ruby tools, penguins and a farmer's feast: three mods to try";
    struct Case {
        TextWrap wrap;
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        Size measured;
        Size placed;
    };
    const Case cases[] = {
        {TextWrap::On, HorizontalAlign::Left, VerticalAlign::Top, {300, 0}, {300, 200}},
        {TextWrap::On, HorizontalAlign::Center, VerticalAlign::Middle, {300, 0}, {300, 200}},
        {TextWrap::On, HorizontalAlign::Right, VerticalAlign::Bottom, {300, 0}, {300, 90}},
        {TextWrap::Off, HorizontalAlign::Center, VerticalAlign::Middle, {0, 0}, {640, 60}},
        {TextWrap::Off, HorizontalAlign::Right, VerticalAlign::Bottom, {0, 0}, {700, 80}},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.fontSize = 22.0f;
        style.wrap = c.wrap;
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        const TextLayout measured(Fonts(), paragraph, style, c.measured);
        ASSERT_TRUE(measured.BreaksAsFor(paragraph, style, c.placed));
        const TextLayout placed = measured.InBox(c.placed);
        const TextLayout fresh(Fonts(), paragraph, style, c.placed);
        EXPECT_TRUE(placed.IsFor(paragraph, style, c.placed));
        EXPECT_EQ(placed.PreferredSize(), fresh.PreferredSize());
        ASSERT_EQ(placed.Lines().size(), fresh.Lines().size());
        for (std::size_t i = 0; i < fresh.Lines().size(); ++i) {
            EXPECT_EQ(placed.Lines()[i].x, fresh.Lines()[i].x) << "line " << i;
            EXPECT_EQ(placed.Lines()[i].y, fresh.Lines()[i].y) << "line " << i;
        }
    }
    // Wrapped at another width the lines break elsewhere: they are not reused.
    TextStyle wrapped;
    wrapped.wrap = TextWrap::On;
    const TextLayout narrow(Fonts(), paragraph, wrapped, Size{200, 0});
    EXPECT_FALSE(narrow.BreaksAsFor(paragraph, wrapped, Size{300, 100}));
    EXPECT_FALSE(narrow.BreaksAsFor(paragraph, wrapped, Size{0, 100}));
    EXPECT_FALSE(narrow.BreaksAsFor("other text", wrapped, Size{200, 100}));
}

// A paragraph's first word that fits its line is shaped once, not prefix by prefix.
TEST(TextLayoutTest, AFirstWordThatFitsIsMeasuredOnce) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.HasPrimary());
    TextStyle style;
    style.wrap = TextWrap::On;
    const std::string word = "Personalised";
    const std::size_t before = fonts.MeasuredBytes();
    const TextLayout layout(fonts, word, style, Size{400, 0});
    ASSERT_EQ(layout.Lines().size(), 1u);
    EXPECT_EQ(fonts.MeasuredBytes() - before, word.size());
}

// Wrapping shapes each word about once, not each line's growing prefix word after word, and
// every line still fits while the next word would not have.
TEST(TextLayoutTest, WrappingMeasuresAboutTheTextOnceAndFillsEachLine) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.HasPrimary());
    std::string text;
    for (int i = 0; i < 120; ++i)
        text += (i == 0 ? "" : " ") + std::string("word") + std::to_string(i);
    TextStyle style;
    style.fontSize = 22.0f;
    style.wrap = TextWrap::On;
    const float width = 700.0f;
    const std::size_t before = fonts.MeasuredBytes();
    const TextLayout layout(fonts, text, style, Size{width, 0});
    const std::size_t measured = fonts.MeasuredBytes() - before;
    ASSERT_GT(layout.Lines().size(), 10u);
    // Each word with its space, then each line for its runs: about twice the text; measuring
    // each line again at every word came to five times at this width.
    EXPECT_LT(measured, 3 * text.size());

    const auto shapedWidth = [&](std::size_t a, std::size_t b) {
        TextStyle unwrapped = style;
        unwrapped.wrap = TextWrap::Off;
        return TextLayout(fonts, text.substr(a, b - a), unwrapped, Size{}).PreferredSize().w;
    };
    for (std::size_t i = 0; i < layout.Lines().size(); ++i) {
        const TextLine& line = layout.Lines()[i];
        EXPECT_LE(shapedWidth(line.begin, line.end), width + 0.01f) << "line " << i;
        if (i + 1 < layout.Lines().size()) {
            const std::size_t nextWordEnd = text.find(' ', layout.Lines()[i + 1].begin);
            EXPECT_GT(shapedWidth(line.begin, std::min(nextWordEnd, text.size())), width)
                << "the next word would have fitted on line " << i;
        }
    }
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    const float twoWords = WidthOf("alpha beta");
    const float threeWords = WidthOf("alpha beta gamma");
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"alpha beta gamma", threeWords + 1.0f, {"alpha beta gamma"}},
        {"alpha beta gamma", twoWords + 1.0f, {"alpha beta", "gamma"}},
        {"alpha beta gamma", twoWords - 1.0f, {"alpha", "beta", "gamma"}},
        // Several spaces at a break are all swallowed; inside a line they stay.
        {"alpha  beta   gamma", WidthOf("alpha  beta") + 1.0f, {"alpha  beta", "gamma"}},
        // Line breaks always break, also without wrapping room problems; empty lines stay.
        {"alpha\n\nbeta", 1000.0f, {"alpha", "", "beta"}},
        // A word wider than the box is cut between characters.
        {"abcdefghijklmnopqrstuvwxyz",
         WidthOf("abcdefgh") + 0.5f,
         {"abcdefgh", "ijklmnop", "qrstuvwx", "yz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout(Fonts(), c.text, Style(), Size{c.width, 0.0f});
        EXPECT_EQ(LineTexts(layout), c.lines);
        for (const TextLine& line : layout.Lines()) {
            EXPECT_LE(line.width, c.width);
        }
    }
}

TEST(TextLayoutTest, WrappingOffOrUnboundedKeepsOneLinePerParagraph) {
    const TextLayout off(Fonts(), "alpha beta gamma", Style(TextWrap::Off), Size{50.0f, 0.0f});
    EXPECT_EQ(LineTexts(off), std::vector<std::string>{"alpha beta gamma"});
    const TextLayout unbounded(Fonts(), "alpha beta\ngamma", Style(), Size{});
    EXPECT_EQ(LineTexts(unbounded), (std::vector<std::string>{"alpha beta", "gamma"}));
}

TEST(TextLayoutTest, LongTextLosesNoCharactersAndEveryLineFits) {
    const std::string text =
        "Add-ons change the rules of the world: new mobs, blocks and items. Pick one, read what "
        "it does, and install it with one tap; the game opens it for you.";
    const float width = 230.0f;
    const TextLayout layout(Fonts(), text, Style(), Size{width, 0.0f});
    ASSERT_GT(layout.Lines().size(), 3u);
    std::string joined;
    for (const std::string& line : LineTexts(layout)) {
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    for (const TextLine& line : layout.Lines()) {
        EXPECT_LE(line.width, width);
    }
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    const Size box{400.0f, 300.0f};
    TextStyle style = Style();
    const TextLayout natural(Fonts(), "one line", style, box);
    const float w = natural.Lines()[0].width;
    const float h = natural.PreferredSize().h;
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        float x, y;
    };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0.0f, 0.0f},
        {HorizontalAlign::Center, VerticalAlign::Top, (box.w - w) / 2, 0.0f},
        {HorizontalAlign::Right, VerticalAlign::Top, box.w - w, 0.0f},
        {HorizontalAlign::Left, VerticalAlign::Middle, 0.0f, (box.h - h) / 2},
        {HorizontalAlign::Center, VerticalAlign::Middle, (box.w - w) / 2, (box.h - h) / 2},
        {HorizontalAlign::Right, VerticalAlign::Bottom, box.w - w, box.h - h},
    };
    for (const Case& c : cases) {
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        const TextLayout layout(Fonts(), "one line", style, box);
        ASSERT_EQ(layout.Lines().size(), 1u);
        EXPECT_FLOAT_EQ(layout.Lines()[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.Lines()[0].y, c.y);
    }
    // Each line of a centred paragraph is centred on its own.
    style.horizontal = HorizontalAlign::Center;
    style.vertical = VerticalAlign::Top;
    const TextLayout two(Fonts(), "a much longer first line\nshort", style, box);
    ASSERT_EQ(two.Lines().size(), 2u);
    EXPECT_FLOAT_EQ(two.Lines()[1].x, (box.w - two.Lines()[1].width) / 2);
    EXPECT_GT(two.Lines()[1].x, two.Lines()[0].x);
}

TEST(TextLayoutTest, PreferredSizeGrowsWithTheText) {
    const Size shortSize = TextLayout(Fonts(), "Play", Style(), Size{}).PreferredSize();
    const Size longSize = TextLayout(Fonts(), "Play the game", Style(), Size{}).PreferredSize();
    EXPECT_GT(shortSize.w, 0.0f);
    EXPECT_GT(shortSize.h, 0.0f);
    EXPECT_GT(longSize.w, shortSize.w);
    EXPECT_FLOAT_EQ(longSize.h, shortSize.h);

    const Size box{200.0f, 0.0f};
    const Size oneLine = TextLayout(Fonts(), "word", Style(), box).PreferredSize();
    const Size wrapped =
        TextLayout(Fonts(), "word word word word word word word", Style(), box).PreferredSize();
    EXPECT_GT(wrapped.h, oneLine.h);
    EXPECT_LE(wrapped.w, box.w);

    TextStyle spaced = Style();
    spaced.lineSpacing = 2.0f;
    const Size wide = TextLayout(Fonts(), "a\nb\nc", spaced, Size{}).PreferredSize();
    const Size tight = TextLayout(Fonts(), "a\nb\nc", Style(), Size{}).PreferredSize();
    EXPECT_GT(wide.h, tight.h);
    TextStyle bigger = Style();
    bigger.fontSize = 48.0f;
    EXPECT_GT(TextLayout(Fonts(), "Play", bigger, Size{}).PreferredSize().h, shortSize.h * 1.5f);

    EXPECT_EQ(TextLayout(Fonts(), "", Style(), Size{}).PreferredSize(), Size{});
}

TEST(TextLayoutTest, LinkMarkupIsStrippedAndHitTested) {
    const TextLayout layout(
        Fonts(),
        R"(Read <link="https://a.example/terms">terms</link> and <link='b'>privacy</link>.)",
        Style(TextWrap::Off), Size{});
    EXPECT_EQ(layout.Text(), "Read terms and privacy.");
    ASSERT_EQ(layout.Links().size(), 2u);
    EXPECT_EQ(layout.Links()[0].address, "https://a.example/terms");
    EXPECT_EQ(layout.Links()[1].address, "b");

    const float y = layout.PreferredSize().h / 2;
    struct Case {
        const char* prefix;  // a point just past this prefix of the visible text
        const char* link;
    };
    const Case cases[] = {
        {"Re", ""},
        {"Read te", "https://a.example/terms"},
        {"Read term", "https://a.example/terms"},
        {"Read terms a", ""},
        {"Read terms and pri", "b"},
        {"Read terms and privacy.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(layout.LinkAt(Point{WidthOf(c.prefix) - 2.0f, y}), c.link);
    }
    // Above and below the text there is no link.
    const float termsX = WidthOf("Read te");
    EXPECT_EQ(layout.LinkAt(Point{termsX, -1.0f}), "");
    EXPECT_EQ(layout.LinkAt(Point{termsX, layout.PreferredSize().h + 1.0f}), "");
}

TEST(TextLayoutTest, MarkupEdgeCases) {
    struct Case {
        const char* markup;
        const char* text;
        std::vector<std::string> addresses;
    };
    const std::vector<Case> cases = {
        {"<link=plain>x</link>", "x", {"plain"}},
        {"a <link=\"x\" b", "a <link=\"x\" b", {}},  // not a tag: stays visible
        {"<b>bold</b>", "<b>bold</b>", {}},
        {"<link=\"u\">open to the end", "open to the end", {"u"}},
        {"<link=\"e\"></link>empty", "empty", {}},  // a link with no text cannot be hit
        {"stray</link> close", "stray close", {}},
        {"<link=\"1\">a<link=\"2\">b</link>", "ab", {"1", "2"}},  // a new link closes the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const TextLayout layout(Fonts(), c.markup, Style(), Size{});
        EXPECT_EQ(layout.Text(), c.text);
        std::vector<std::string> addresses;
        for (const TextLink& link : layout.Links()) {
            addresses.push_back(link.address);
        }
        EXPECT_EQ(addresses, c.addresses);
    }
}

TEST(TextLayoutTest, LinkWrappedOverTwoLinesHitsOnBoth) {
    const float width = WidthOf("see the long") + 1.0f;
    const TextLayout layout(Fonts(), "see the <link=\"x\">long link</link>", Style(),
                            Size{width, 0.0f});
    ASSERT_EQ(LineTexts(layout), (std::vector<std::string>{"see the long", "link"}));
    const TextLine& first = layout.Lines()[0];
    const TextLine& second = layout.Lines()[1];
    EXPECT_EQ(layout.LinkAt(Point{first.x + first.width - 2.0f, first.y + 2.0f}), "x");
    EXPECT_EQ(layout.LinkAt(Point{second.x + 2.0f, second.y + second.height / 2}), "x");
    EXPECT_EQ(layout.LinkAt(Point{first.x + 2.0f, first.y + 2.0f}), "");
    // Right of the shorter second line is empty space, not the link.
    EXPECT_EQ(layout.LinkAt(Point{second.x + second.width + 2.0f, second.y + 2.0f}), "");
}

TEST(TextLayoutTest, IsForComparesEveryInput) {
    const TextStyle style = Style();
    const TextLayout layout(Fonts(), "hello", style, Size{100, 50});
    EXPECT_TRUE(layout.IsFor("hello", style, Size{100, 50}));
    EXPECT_FALSE(layout.IsFor("hello!", style, Size{100, 50}));
    EXPECT_FALSE(layout.IsFor("hello", style, Size{101, 50}));
    TextStyle other = style;
    other.weight = FontWeight::Bold;
    EXPECT_FALSE(layout.IsFor("hello", other, Size{100, 50}));
    EXPECT_FALSE(TextLayout().IsFor("", style, Size{}));
}

}  // namespace
}  // namespace engine
