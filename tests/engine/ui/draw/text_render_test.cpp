/*
 * Follows text from a string to pixels: a TextLayout splits it into lines and runs, each run
 * naming its font face, and Canvas::DrawText paints that layout for the cases to read back. Cases
 * that draw call BeginFrame with black first, since the pixel checks take black to mean nothing
 * was drawn. The script, run and colour cases share one FontLibrary, while the case that counts
 * renders and cached lines builds its own, so earlier drawing cannot change its numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/text_layout.h"

namespace engine {
namespace {

// Built on the first call and kept until the program exits, so layouts made from it in different
// cases reuse the same opened fonts.
FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
}

// Pixels in `area` that differ from `background`.
int LitPixels(Canvas& canvas, Rect area, Color background) {
    int lit = 0;
    // Edges are cut to whole pixels, and the bottom and right ones are excluded: Rect{0, 100, 540,
    // 100} scans rows 100 to 199 and columns 0 to 539.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Bottom()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Right()); ++x) {
            if (canvas.PixelAt(x, y) != background) {
                ++lit;
            }
        }
    }
    return lit;
}

// Every script the shipped languages may need draws real glyphs: Latin and Cyrillic from the
// primary face, the others from a fallback face found for them.
TEST(TextRenderTest, ScriptsDrawGlyphs) {
    struct Case {
        const char* name;
        const char* text;
        // True when each run must use the regular primary face; false needs just one run from
        // another face.
        bool primary;
    };
    const Case cases[] = {
        {"Latin", "Install the add-on", true},
        {"Cyrillic", "Установить дополнение", true},
        {"Greek", "Εγκατάσταση", true},
        {"Arabic", "تثبيت الإضافة", false},
        {"Hebrew", "התקנה", false},
        {"Devanagari", "इंस्टॉल करें", false},
        {"Thai", "ติดตั้ง", false},
    };
    TextStyle style;
    style.fontSize = 32.0f;
    style.wrap = TextWrap::Off;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayout layout(Fonts(), c.text, style, Size{});
        ASSERT_EQ(layout.Lines().size(), 1u);
        EXPECT_GT(layout.PreferredSize().w, 40.0f);
        const int primary = Fonts().PrimaryFace(FontWeight::Regular);
        bool allPrimary = true;
        for (const TextRun& run : layout.Lines()[0].runs) {
            allPrimary = allPrimary && run.font.face == primary;
            // Holds for fallback faces as well, so a script drawn from an unrelated font fails
            // here and the message shows which file was picked.
            EXPECT_NE(Fonts().FaceFile(run.font.face).find("Noto"), std::string::npos)
                << Fonts().FaceFile(run.font.face);
        }
        EXPECT_EQ(allPrimary, c.primary);

        Canvas canvas;
        canvas.BeginFrame(Color::Black());
        canvas.DrawText(layout, Point{10, 10}, Color::White());
        const Size size = layout.PreferredSize();
        const int lit = LitPixels(canvas, Rect{10, 10, size.w, size.h}, Color::Black());
        // The bar scales with the text: a 200 x 40 layout needs more than 400 lit pixels, so a
        // line left blank or nearly blank fails.
        EXPECT_GT(lit, static_cast<int>(size.w * size.h * 0.05f)) << "lit pixels: " << lit;
    }
}

TEST(TextRenderTest, MixedScriptsSplitIntoRunsOfOneFace) {
    TextStyle style;
    style.wrap = TextWrap::Off;
    const TextLayout layout(Fonts(), "Mod 1: مود جديد, ok", style, Size{});
    ASSERT_EQ(layout.Lines().size(), 1u);
    const auto& runs = layout.Lines()[0].runs;
    // Stops the case here on any other count, because the checks below index runs 0 to 2.
    ASSERT_EQ(runs.size(), 3u);
    const std::string& text = layout.Text();
    // The Arabic phrase with its inner space is one run; the comma after it goes with the Latin
    // text that follows, so it draws after the phrase, not inside its right-to-left order.
    EXPECT_EQ(text.substr(runs[1].font.begin, runs[1].font.end - runs[1].font.begin), "مود جديد");
    // With no length, substr reads to the end of the text, so this pins where the last run begins.
    EXPECT_EQ(text.substr(runs[2].font.begin), ", ok");
    EXPECT_EQ(runs[0].font.face, runs[2].font.face);
    EXPECT_NE(runs[1].font.face, runs[0].font.face);
}

TEST(TextRenderTest, ColourAndLinkColourAndClip) {
    TextStyle style;
    style.fontSize = 40.0f;
    style.wrap = TextWrap::Off;
    const TextLayout layout(Fonts(), "AAAA<link=\"x\">AAAA</link>", style, Size{});
    // The link starts a run of its own although its letters match the plain ones before it, so
    // index 1 is the link part.
    const TextRun& link = layout.Lines()[0].runs[1];
    ASSERT_EQ(link.link, 0);
    const float height = layout.PreferredSize().h;

    Canvas canvas;
    canvas.BeginFrame(Color::Black());
    canvas.PushClip(Rect{0, 0, 540, 100});
    // The first colour is for plain text and the second for links, which lets the loop below tell
    // the two apart by channel.
    canvas.DrawText(layout, Point{0, 0}, Color{255, 0, 0, 255}, Color{0, 0, 255, 255});
    // The same text below the clip draws nothing.
    canvas.DrawText(layout, Point{0, 120}, Color::White());
    canvas.PopClip();
    int red = 0;
    int blue = 0;
    int other = 0;
    for (int y = 0; y < static_cast<int>(height); ++y) {
        for (int x = 0; x < 540; ++x) {
            const Color c = canvas.PixelAt(x, y);
            if (c == Color::Black()) {
                continue;
            }
            // The layout is drawn at the origin, so a run's x can be compared with canvas columns
            // directly.
            const bool inLink = x >= link.x && x < link.x + link.width;
            // Smoothed glyph edges are darker shades of the text colour, so the test is for a pure
            // channel, not for an exact match with 255.
            if (c.r > 0 && c.g == 0 && c.b == 0 && !inLink) {
                ++red;
            } else if (c.b > 0 && c.r == 0 && c.g == 0 && inLink) {
                ++blue;
            } else {
                // Catches red inside the link, blue outside it and any mixture of channels.
                ++other;
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(LitPixels(canvas, Rect{0, 100, 540, 100}, Color::Black()), 0);
}

TEST(TextRenderTest, StaticTextRendersOnceAndTheCacheStaysBounded) {
    FontLibrary fonts;
    TextStyle style;
    style.wrap = TextWrap::Off;
    const TextLayout layout(fonts, "static label\nsecond line", style, Size{});
    Canvas canvas;
    canvas.BeginFrame(Color::Black());
    canvas.DrawText(layout, Point{0, 0}, Color::White());
    const std::size_t rendered = fonts.RenderCount();
    // One render for each of the two lines.
    EXPECT_EQ(rendered, 2u);
    for (int frame = 0; frame < 5; ++frame) {
        canvas.BeginFrame(Color::Black());
        canvas.DrawText(layout, Point{0, 0}, Color::White());
    }
    EXPECT_EQ(fonts.RenderCount(), rendered);
    // A different output scale renders at another pixel size.
    canvas.Resize(PixelSize{270, 600});
    canvas.BeginFrame(Color::Black());
    canvas.DrawText(layout, Point{0, 0}, Color::White());
    EXPECT_EQ(fonts.RenderCount(), rendered + 2);

    // Each pass lays out a different string, so no line can reuse an earlier entry, and 50 more
    // than the limit forces old entries out.
    for (std::size_t i = 0; i < FontLibrary::kMaxCachedLines + 50; ++i) {
        const TextLayout one(fonts, "line " + std::to_string(i), style, Size{});
        canvas.DrawText(one, Point{0, 0}, Color::White());
    }
    EXPECT_LE(fonts.CachedLineCount(), FontLibrary::kMaxCachedLines);
    EXPECT_LE(fonts.CachedLineBytes(), FontLibrary::kMaxCachedBytes);
}

}  // namespace
}  // namespace engine
