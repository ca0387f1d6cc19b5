#include "engine/ui/draw/canvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/log/log.h"
#include "engine/ui/draw/picture_file.h"
#include "engine/ui/draw/texture_cache.h"
#include "tests/engine/ui/draw/draw_test_support.h"

namespace engine {
namespace {

constexpr Color kBackground{20, 30, 40, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

bool Near(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// One frame with rectangles, nested clips and tinted pictures, saved as PNG and read back the way
// a screenshot is checked: the file is what the pixels must show.
TEST(CanvasTest, SavedFrameShowsRectsClipsAndTintedImages) {
    test::ScratchFolder folder;
    ASSERT_TRUE(test::WritePng(folder.Path() / "white.png", 4, 4, kWhite, kWhite));
    ASSERT_TRUE(test::WritePng(folder.Path() / "halves.png", 8, 4, kRed, kGreen));
    TextureCache textures(folder.Path());

    Canvas canvas(Size{540.0f, 1200.0f});
    canvas.BeginFrame(kBackground);
    canvas.FillRect(Rect{10, 10, 100, 100}, kRed);

    // A fill wider than the clip only shows inside it.
    canvas.PushClip(Rect{200, 0, 100, 100});
    canvas.FillRect(Rect{150, 0, 200, 100}, kGreen);
    // Nested clips intersect: only x 250..300 of this fill can show.
    canvas.PushClip(Rect{250, 0, 200, 100});
    canvas.FillRect(Rect{0, 50, 540, 50}, kRed);
    EXPECT_EQ(canvas.ClipDepth(), 2);
    canvas.PopClip();
    canvas.PopClip();

    // A white picture tinted blue, and one at half alpha over red.
    canvas.DrawImage(textures.Get("white.png"), Rect{0, 200, 100, 100}, Color{0, 0, 255, 255});
    canvas.FillRect(Rect{200, 200, 100, 100}, kRed);
    canvas.DrawImage(textures.Get("white.png"), Rect{200, 200, 100, 100}, Color{0, 0, 255, 128});
    // Only the green right half of the picture, stretched over the whole destination.
    canvas.DrawImage(textures.Get("halves.png"), Rect{0, 400, 100, 100}, kWhite, Rect{4, 0, 4, 4});
    // Nothing draws outside the reference area's clip or into a zero-sized clip.
    canvas.PushClip(Rect{400, 400, 0, 0});
    canvas.FillRect(Rect{380, 380, 100, 100}, kRed);
    canvas.PopClip();

    const auto file = folder.Path() / "frame.png";
    ASSERT_TRUE(canvas.SavePng(file));
    DecodedPicture decoded = DecodePictureFile(file);
    ASSERT_NE(decoded.surface, nullptr) << decoded.error;
    SDL_Surface* loaded = decoded.surface.get();
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 1200);

    struct Probe {
        int x, y;
        Color expected;
        const char* what;
    };
    const Probe probes[] = {
        {5, 5, kBackground, "background"},
        {50, 50, kRed, "filled rectangle"},
        {109, 109, kRed, "last pixel of the rectangle"},
        {110, 110, kBackground, "just past the rectangle"},
        {175, 50, kBackground, "fill left of the clip"},
        {225, 20, kGreen, "fill inside the clip"},
        {320, 20, kBackground, "fill right of the clip"},
        {225, 75, kGreen, "inner fill outside the inner clip"},
        {275, 75, kRed, "inner fill inside both clips"},
        {350, 75, kBackground, "inner fill outside the outer clip"},
        {50, 250, Color{0, 0, 255, 255}, "white picture tinted blue"},
        {250, 250, Color{127, 0, 128, 255}, "half-transparent blue over red"},
        {10, 450, kGreen, "left edge of the source rectangle"},
        {90, 450, kGreen, "right edge of the source rectangle"},
        {420, 420, kBackground, "zero-sized clip"},
    };
    for (const Probe& p : probes) {
        const Color actual = test::SurfacePixel(loaded, p.x, p.y);
        EXPECT_TRUE(Near(actual, p.expected, 2))
            << p.what << " at " << p.x << "," << p.y << ": " << testing::PrintToString(actual)
            << " != " << testing::PrintToString(p.expected);
    }
}

// The window is rarely the reference shape: the reference area scales uniformly and sits centred
// between black bars, and input maps back through the same numbers.
TEST(CanvasTest, ScaledOutputLetterboxesAndMapsBack) {
    struct Case {
        PixelSize output;
        float scale;
        float offsetX, offsetY;
    };
    const Case cases[] = {
        {{540, 1200}, 1.0f, 0.0f, 0.0f},  {{405, 900}, 0.75f, 0.0f, 0.0f},
        {{600, 1200}, 1.0f, 30.0f, 0.0f},  // bars left and right
        {{540, 1300}, 1.0f, 0.0f, 50.0f},  // bars top and bottom
        {{1080, 2400}, 2.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Canvas canvas(Size{540.0f, 1200.0f}, c.output);
        const ViewMapping& m = canvas.Mapping();
        EXPECT_FLOAT_EQ(m.scale, c.scale);
        EXPECT_FLOAT_EQ(m.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(m.offsetY, c.offsetY);
        const Point back = m.ToReference(m.ToOutput(Point{123.0f, 456.0f}));
        EXPECT_NEAR(back.x, 123.0f, 1e-3);
        EXPECT_NEAR(back.y, 456.0f, 1e-3);

        canvas.BeginFrame(kBackground);
        canvas.FillRect(Rect{-100, -100, 2000, 2000}, kRed);  // covers the whole reference area
        EXPECT_EQ(canvas.PixelAt(static_cast<int>(c.offsetX), static_cast<int>(c.offsetY)), kRed);
        if (c.offsetX > 0) {
            EXPECT_EQ(canvas.PixelAt(static_cast<int>(c.offsetX) - 1, 600), Color::Black());
            EXPECT_EQ(canvas.PixelAt(c.output.width - 1, 600), Color::Black());
        }
        if (c.offsetY > 0) {
            EXPECT_EQ(canvas.PixelAt(270, static_cast<int>(c.offsetY) - 1), Color::Black());
            EXPECT_EQ(canvas.PixelAt(270, c.output.height - 1), Color::Black());
        }
    }
}

// At many window sizes the side that fits exactly scales to a hair more than the output (the
// float product rounds up; on arm64 it is also fused into one multiply-add), which once floored
// the centring offset to -1: the fills then wrote a row or a column before the frame's pixels
// and corrupted the heap (a crash at exit when the frame was freed). Neither offset is negative at
// any size, and drawing over everything stays inside the frame (ASan checks the writes).
TEST(CanvasTest, TheReferenceAreaAndEveryFillStayInsideTheFrame) {
    const Size reference{540.0f, 1200.0f};
    for (int width = 100; width <= 1300; ++width) {
        for (int height :
             {width * 2 - 1, width * 2 + width / 5, width * 2 + width / 4, width * 3}) {
            const ViewMapping m = ViewMapping::Fit(reference, width, height);
            ASSERT_GE(m.offsetX, 0.0f) << width << "x" << height;
            ASSERT_GE(m.offsetY, 0.0f) << width << "x" << height;
        }
    }
    // Sizes whose offset used to floor to -1 on every processor, a phone's and the window test's.
    const PixelSize outputs[] = {{360, 792}, {720, 1584},  {115, 256},
                                 {106, 235}, {1088, 2410}, {360, 800}};
    const Color translucent{200, 100, 50, 160};
    for (const PixelSize output : outputs) {
        SCOPED_TRACE(std::to_string(output.width) + "x" + std::to_string(output.height));
        Canvas canvas(reference, output);
        canvas.BeginFrame(kBackground);
        canvas.FillRect(Rect{-100, -100, 2000, 2000}, translucent);
        canvas.FillRect(Rect{-100, -100, 2000, 2000}, kRed);
        canvas.PushClip(Rect{-100, -100, 2000, 2000});
        canvas.FillRect(Rect{-100, -100, 2000, 2000}, translucent);
        canvas.PopClip();
        const ViewMapping& m = canvas.Mapping();
        const int left = static_cast<int>(m.offsetX);
        const int top = static_cast<int>(m.offsetY);
        EXPECT_EQ(canvas.PixelAt(left, top).a, 255);
        EXPECT_NE(canvas.PixelAt(left, top), Color::Black());
        // The far corner of the reference area, the last whole pixel inside it.
        const int right =
            std::min(output.width, static_cast<int>(m.offsetX + 540.0f * m.scale)) - 1;
        const int bottom =
            std::min(output.height, static_cast<int>(m.offsetY + 1200.0f * m.scale)) - 1;
        EXPECT_NE(canvas.PixelAt(right, bottom), Color::Black());
    }
}

TEST(CanvasTest, ResizeKeepsTexturesDrawable) {
    test::ScratchFolder folder;
    ASSERT_TRUE(test::WritePng(folder.Path() / "white.png", 4, 4, kWhite, kWhite));
    TextureCache textures(folder.Path());
    Canvas canvas;
    const Texture& white = textures.Get("white.png");
    canvas.BeginFrame(kBackground);
    canvas.DrawImage(white, Rect{0, 0, 100, 100}, kGreen);
    EXPECT_EQ(canvas.PixelAt(50, 50), kGreen);

    // A new output size replaces the renderer; the same texture must upload again and draw.
    canvas.Resize(PixelSize{270, 600});
    canvas.BeginFrame(kBackground);
    canvas.DrawImage(white, Rect{0, 0, 100, 100}, kRed);
    EXPECT_EQ(canvas.PixelAt(25, 25), kRed);
    EXPECT_EQ(canvas.PixelAt(60, 60), kBackground);
}

// A 10 x 10 picture whose every pixel differs, so a stretched or shifted column would show.
constexpr int kPatternSide = 10;
Color PatternAt(int x, int y) {
    return Color{static_cast<std::uint8_t>(x * 25), static_cast<std::uint8_t>(y * 25), 100, 255};
}
std::unique_ptr<Texture> PatternTexture() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kPatternSide, kPatternSide, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; s != nullptr && y < kPatternSide; ++y)
        for (int x = 0; x < kPatternSide; ++x) {
            const Color c = PatternAt(x, y);
            const SDL_Rect px{x, y, 1, 1};
            SDL_FillRect(s, &px, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
    return std::make_unique<Texture>(s);
}

// A picture made for its rectangle's size in pixels is drawn one to one from the rectangle's
// corner, even where rounding the rectangle's edges gives a pixel more or less.
TEST(CanvasTest, APictureIsDrawnAtItsOwnSizeWhereItsRectangleRoundsAPixelOff) {
    struct Case {
        const char* what;
        Rect rect;
        int x0, y0;
    };
    const Case cases[] = {
        {"edges on pixels", Rect{10.0f, 20.0f, 10.0f, 10.0f}, 10, 20},
        {"edges round a pixel short", Rect{10.5f, 20.5f, 9.6f, 9.6f}, 11, 21},
        {"edges round a pixel long", Rect{10.4f, 20.4f, 10.2f, 10.2f}, 10, 20},
    };
    const std::unique_ptr<Texture> picture = PatternTexture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas;
        canvas.BeginFrame(kBackground);
        canvas.DrawPicture(*picture, c.rect);
        for (int y = 0; y < kPatternSide; ++y)
            for (int x = 0; x < kPatternSide; ++x)
                ASSERT_EQ(canvas.PixelAt(c.x0 + x, c.y0 + y), PatternAt(x, y)) << x << "," << y;
    }
}

// A picture that gives its pixels to the renderer draws from that copy in later frames, and
// reports that it cannot draw on a renderer made since (its owner decodes it again).
TEST(CanvasTest, APictureThatDropsItsPixelsOnUploadDrawsOnThatRendererOnly) {
    const std::unique_ptr<Texture> picture = PatternTexture();
    picture->DropPixelsOnUpload();
    Canvas canvas;
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(canvas.CanDraw(*picture));
        canvas.BeginFrame(kBackground);
        canvas.DrawPicture(*picture, Rect{0, 0, 10, 10});
        EXPECT_EQ(picture->Surface(), nullptr);
        EXPECT_EQ(canvas.PixelAt(3, 4), PatternAt(3, 4));
    }
    canvas.Resize(PixelSize{270, 600});
    EXPECT_FALSE(canvas.CanDraw(*picture));
    canvas.BeginFrame(kBackground);
    canvas.DrawPicture(*picture, Rect{0, 0, 20, 20});
    EXPECT_EQ(canvas.PixelAt(3, 4), kBackground);
}

TEST(CanvasTest, UnbalancedClipsAreReportedAndReset) {
    log::CapturingSink logs;
    Canvas canvas;
    canvas.BeginFrame(kBackground);
    canvas.PopClip();
    EXPECT_TRUE(logs.Has(log::Level::Warning, "canvas: PopClip without a matching PushClip"));
    canvas.PushClip(Rect{0, 0, 10, 10});
    canvas.BeginFrame(kBackground);
    EXPECT_EQ(canvas.ClipDepth(), 0);
    EXPECT_TRUE(logs.Contains("clip rectangles were still pushed"));
    canvas.FillRect(Rect{100, 100, 10, 10}, kRed);
    EXPECT_EQ(canvas.PixelAt(105, 105), kRed);
}

TEST(CanvasTest, SavePngToAMissingFolderFailsWithAnError) {
    log::CapturingSink logs;
    test::ScratchFolder folder;
    Canvas canvas;
    canvas.BeginFrame(kBackground);
    EXPECT_FALSE(canvas.SavePng(folder.Path() / "missing" / "frame.png"));
    EXPECT_TRUE(logs.Contains("canvas: cannot save"));
}

TEST(FitKeepAspectTest, CentresTheLargestFittingRectangle) {
    struct Case {
        Size content;
        Rect box;
        Rect expected;
    };
    const Case cases[] = {
        {{200, 100}, {0, 0, 100, 100}, {0, 25, 100, 50}},
        {{100, 200}, {10, 10, 100, 100}, {35, 10, 50, 100}},
        {{50, 50}, {0, 0, 100, 200}, {0, 50, 100, 100}},
        {{0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitKeepAspect(c.content, c.box), c.expected);
    }
}

}  // namespace
}  // namespace engine
