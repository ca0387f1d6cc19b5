// Sliced (nine-patch) drawing and density variants: corners keep their size in reference units at
// every output scale and density, edges and centre stretch without seams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/picture_file.h"
#include "engine/ui/draw/texture_cache.h"
#include "tests/engine/ui/draw/draw_test_support.h"

namespace engine {
namespace {

// The nine regions of the test picture, row by row: corners, edges and centre each their own
// uniform colour, so any piece drawn in the wrong place or any gap shows as a wrong pixel.
constexpr Color kRegion[3][3] = {
    {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
    {{255, 255, 0, 255}, {255, 255, 255, 255}, {0, 255, 255, 255}},
    {{255, 0, 255, 255}, {128, 128, 128, 255}, {255, 128, 0, 255}},
};
constexpr int kPicture = 12;  // 1x size
constexpr int kBorder = 4;    // 1x slice on every side

// Writes the picture at `density` (12d x 12d pixels, regions 4d wide).
bool WriteNinePatch(const std::filesystem::path& file, int density) {
    const int size = kPicture * density;
    const int border = kBorder * density;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr)
        return false;
    const int from[3] = {0, border, size - border};
    const int span[3] = {border, size - 2 * border, border};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect r{from[col], from[row], span[col], span[row]};
            const Color c = kRegion[row][col];
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
    }
    const bool ok = SavePng(s, file).empty();
    SDL_FreeSurface(s);
    return ok;
}

// Which region an output pixel at `offset` from the shape's edge along one axis lies in, for a
// shape `size` pixels long whose borders are `border` pixels.
int RegionAt(int offset, int size, int border) {
    return offset < border ? 0 : offset < size - border ? 1 : 2;
}

TEST(SlicedImageTest, CornersKeepTheirSizeAtEveryScaleAndDensityWithoutSeams) {
    test::ScratchFolder folder;
    for (int d = 1; d <= 3; ++d) {
        ASSERT_TRUE(WriteNinePatch(folder.Path() / TextureCache::VariantPath("shape.png", d), d));
    }
    struct Case {
        PixelSize output;  // a 540 x 1200 reference: scale = output width / 540
        int density;       // the variant the cache should pick
    };
    const Case cases[] = {
        {{540, 1200}, 1}, {{1080, 2400}, 2}, {{1620, 3600}, 3}, {{405, 900}, 1}, {{810, 1800}, 2},
    };
    // 40 x 20 reference units at (10, 10), 4-unit corners.
    const Rect destination{10.0f, 10.0f, 40.0f, 20.0f};
    const SliceBorders borders{4.0f, 4.0f, 4.0f, 4.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.output.width) + "x" + std::to_string(c.output.height));
        TextureCache cache(folder.Path());
        Canvas canvas(Canvas::kDefaultReference, c.output);
        const float scale = canvas.Mapping().scale;
        const Texture& texture = cache.Get("shape.png", scale);
        EXPECT_EQ(texture.Density(), c.density);
        EXPECT_EQ(texture.UnitSize(), (Size{12.0f, 12.0f}));

        canvas.BeginFrame(Color::Black());
        canvas.DrawSliced(texture, destination, borders);
        // Edges round to whole output pixels, as the canvas rounds them.
        const int x0 = static_cast<int>(std::lround(destination.x * scale));
        const int y0 = static_cast<int>(std::lround(destination.y * scale));
        const int w = static_cast<int>(std::lround(destination.Right() * scale)) - x0;
        const int h = static_cast<int>(std::lround(destination.Bottom() * scale)) - y0;
        const int border = static_cast<int>(std::lround(4.0f * scale));
        // Every pixel of the shape, one pixel in from each region's edges (where filtering of a
        // shrunk corner may blend two neighbours of the same region only), has its region's
        // colour: no gap, no piece out of place, corners exactly `border` pixels.
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int col = RegionAt(x, w, border);
                const int row = RegionAt(y, h, border);
                const bool nearEdge = x == border - 1 || x == border || x == w - border - 1 ||
                                      x == w - border || y == border - 1 || y == border ||
                                      y == h - border - 1 || y == h - border;
                if (nearEdge && scale != static_cast<float>(c.density))
                    continue;
                if (canvas.PixelAt(x0 + x, y0 + y) != kRegion[row][col])
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        // Nothing is drawn outside the destination.
        EXPECT_EQ(canvas.PixelAt(x0 - 1, y0 + h / 2), Color::Black());
        EXPECT_EQ(canvas.PixelAt(x0 + w, y0 + h / 2), Color::Black());
    }
}

TEST(SlicedImageTest, BordersWiderThanTheShapeShrinkInProportion) {
    test::ScratchFolder folder;
    ASSERT_TRUE(WriteNinePatch(folder.Path() / "shape.png", 1));
    TextureCache cache(folder.Path());
    Canvas canvas;
    canvas.BeginFrame(Color::Black());
    // 6 x 30 units: the left and right borders (4 + 4) become 3 + 3 and no centre column is left.
    canvas.DrawSliced(cache.Get("shape.png"), Rect{0, 0, 6, 30}, SliceBorders{4, 4, 4, 4});
    EXPECT_EQ(canvas.PixelAt(0, 0), kRegion[0][0]);
    EXPECT_EQ(canvas.PixelAt(2, 0), kRegion[0][0]);
    EXPECT_EQ(canvas.PixelAt(3, 0), kRegion[0][2]);
    EXPECT_EQ(canvas.PixelAt(0, 15), kRegion[1][0]);
    EXPECT_EQ(canvas.PixelAt(5, 29), kRegion[2][2]);
    EXPECT_EQ(canvas.PixelAt(6, 15), Color::Black());
}

// A shadow under an opaque card leaves its middle out; its rim draws as before.
TEST(SlicedImageTest, WithoutItsCentreAShapeDrawsOnlyItsRim) {
    test::ScratchFolder folder;
    ASSERT_TRUE(WriteNinePatch(folder.Path() / "shape.png", 1));
    TextureCache cache(folder.Path());
    Canvas canvas;
    canvas.BeginFrame(Color::Black());
    canvas.DrawSliced(cache.Get("shape.png"), Rect{0, 0, 40, 30}, SliceBorders{4, 4, 4, 4},
                      Color::White(), false);
    EXPECT_EQ(canvas.PixelAt(20, 15), Color::Black());
    EXPECT_EQ(canvas.PixelAt(4, 4), Color::Black());
    EXPECT_EQ(canvas.PixelAt(35, 25), Color::Black());
    EXPECT_EQ(canvas.PixelAt(0, 0), kRegion[0][0]);
    EXPECT_EQ(canvas.PixelAt(20, 2), kRegion[0][1]);
    EXPECT_EQ(canvas.PixelAt(2, 15), kRegion[1][0]);
    EXPECT_EQ(canvas.PixelAt(38, 15), kRegion[1][2]);
    EXPECT_EQ(canvas.PixelAt(20, 28), kRegion[2][1]);
}

TEST(SlicedImageTest, ATintMultipliesEveryPieceWhetherOfOneColourOrShaded) {
    // Corners and the top and bottom edges shaded pixel by pixel, the rest of one colour each.
    test::ScratchFolder folder;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            const bool shaded = y < kBorder || y >= kPicture - kBorder;
            const Color c =
                shaded ? Color{static_cast<std::uint8_t>(20 * x + 7),
                               static_cast<std::uint8_t>(20 * y + 3), 200, 255}
                       : (x < kBorder ? Color{90, 180, 30, 255} : Color{250, 250, 250, 255});
            SDL_Rect px{x, y, 1, 1};
            SDL_FillRect(s, &px, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
    }
    ASSERT_EQ(SavePng(s, folder.Path() / "shade.png"), "");
    SDL_FreeSurface(s);
    TextureCache cache(folder.Path());
    const Texture& texture = cache.Get("shade.png");
    const Rect destination{0, 0, 40, 30};
    const SliceBorders borders{4, 4, 4, 4};
    Canvas plain;
    plain.BeginFrame(Color::Black());
    plain.DrawSliced(texture, destination, borders);
    for (const Color tint : {Color{255, 128, 64, 255}, Color{33, 200, 255, 255}}) {
        Canvas tinted;
        tinted.BeginFrame(Color::Black());
        tinted.DrawSliced(texture, destination, borders, tint);
        int wrong = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const Color p = plain.PixelAt(x, y);
                const Color expected{static_cast<std::uint8_t>(p.r * tint.r / 255),
                                     static_cast<std::uint8_t>(p.g * tint.g / 255),
                                     static_cast<std::uint8_t>(p.b * tint.b / 255), 255};
                if (tinted.PixelAt(x, y) != expected)
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b);
    }
}

// A 12 x 12 translucent shape with 4-pixel borders, as a shadow or a see-through card is: shaded
// corners, top and bottom edges shaded across their height only and a left edge across its width
// only (they stretch to the same lines), a centre of one colour, and a right edge fully
// transparent.
Color TranslucentShapePixel(int x, int y) {
    const int col = x < kBorder ? 0 : x < kPicture - kBorder ? 1 : 2;
    const int row = y < kBorder ? 0 : y < kPicture - kBorder ? 1 : 2;
    const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    if (col != 1 && row != 1)
        return Color{u8(20 * x + 7), u8(20 * y + 3), 200, u8(60 + 12 * (x + y) % 190)};
    if (row != 1)
        return Color{100, 150, u8(20 * y), u8(90 + 14 * y)};
    if (col == 0)
        return Color{90, 180, u8(30 + 40 * x), u8(120 + 30 * x)};
    if (col == 2)
        return Color::Transparent();
    return Color{240, 230, 220, 170};
}

SDL_Surface* TranslucentShape() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; s != nullptr && y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            const Color c = TranslucentShapePixel(x, y);
            SDL_Rect px{x, y, 1, 1};
            SDL_FillRect(s, &px, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
    }
    return s;
}

// The source pixel a shape `size` pixels long with 4-pixel borders shows at `offset`, along one
// axis: corners one to one, the middle any middle pixel (they are equal along the stretch).
int SourceAt(int offset, int size) {
    return offset < kBorder           ? offset
           : offset >= size - kBorder ? kPicture - (size - offset)
                                      : kBorder;
}

// True where a drawing of that shape `size` pixels large shows the one piece of one colour that
// draws: the centre (the right edge, transparent, leaves the background as it was).
bool UniformPiece(int x, int y, PixelSize size) {
    return y >= kBorder && y < size.height - kBorder && x >= kBorder && x < size.width - kBorder;
}

TEST(SlicedImageTest, ATranslucentTintedShapeBlendsOverTheBackgroundAsWhenComposedWhole) {
    constexpr Color kBackground{200, 60, 30, 255};
    const SliceBorders borders{4, 4, 4, 4};
    struct Case {
        Color tint;
        bool clipped;    // a clip that cuts the shape's right part off
        PixelSize size;  // edges longer than a tile of the copies they are drawn from, or not
    };
    const Case cases[] = {
        {Color::White(), false, {40, 30}},        {{255, 128, 64, 160}, false, {40, 30}},
        {{40, 200, 255, 255}, true, {40, 30}},    {{255, 255, 255, 90}, true, {40, 30}},
        {{255, 128, 64, 160}, false, {150, 203}}, {Color::White(), true, {150, 203}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tint " + std::to_string(c.tint.r) + "," + std::to_string(c.tint.g) + "," +
                     std::to_string(c.tint.b) + "," + std::to_string(c.tint.a) +
                     (c.clipped ? ", clipped" : "") + ", " + std::to_string(c.size.width) + " x " +
                     std::to_string(c.size.height));
        const int w = c.size.width;
        const int h = c.size.height;
        const Rect destination{5, 6, static_cast<float>(w), static_cast<float>(h)};
        // What the shape looked like when it was composed whole and blitted blended in one go:
        // each pixel the tinted source pixel it shows, blended by SDL over the background.
        SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* expected =
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(expected, nullptr);
        SDL_FillRect(
            expected, nullptr,
            SDL_MapRGBA(expected->format, kBackground.r, kBackground.g, kBackground.b, 255));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color p =
                    Multiply(TranslucentShapePixel(SourceAt(x, w), SourceAt(y, h)), c.tint);
                SDL_Rect px{x, y, 1, 1};
                SDL_FillRect(whole, &px, SDL_MapRGBA(whole->format, p.r, p.g, p.b, p.a));
            }
        }
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(whole, nullptr, expected, nullptr);

        Texture texture(TranslucentShape());
        Canvas canvas;
        canvas.BeginFrame(kBackground);
        if (c.clipped)
            canvas.PushClip(Rect{0, 0, 30, 1200});
        canvas.DrawSliced(texture, destination, borders, c.tint);
        if (c.clipped)
            canvas.PopClip();
        int wrong = 0;
        std::string first;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color got = canvas.PixelAt(5 + x, 6 + y);
                Color want = kBackground;
                int tolerance = 0;
                if (!c.clipped || 5 + x < 30) {
                    const Color p =
                        Multiply(TranslucentShapePixel(SourceAt(x, w), SourceAt(y, h)), c.tint);
                    if (UniformPiece(x, y, c.size)) {
                        // Pieces of one colour are fills, blended exactly (to within rounding),
                        // where SDL's blended blit rounds down by up to three steps.
                        const auto blend = [&p](int source, int under) {
                            return static_cast<std::uint8_t>(
                                std::lround(under + (source - under) * p.a / 255.0));
                        };
                        want = Color{blend(p.r, kBackground.r), blend(p.g, kBackground.g),
                                     blend(p.b, kBackground.b), 255};
                    } else {
                        SDL_GetRGB(
                            static_cast<const Uint32*>(expected->pixels)[y * expected->w + x],
                            expected->format, &want.r, &want.g, &want.b);
                    }
                    tolerance = 1;
                }
                const auto near = [tolerance](int a, int b) {
                    return std::abs(a - b) <= tolerance;
                };
                if (!near(got.r, want.r) || !near(got.g, want.g) || !near(got.b, want.b) ||
                    got.a != 255) {
                    if (wrong++ == 0) {
                        first = "first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                                testing::PrintToString(got) + " not " +
                                testing::PrintToString(want);
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << first;
        SDL_FreeSurface(whole);
        SDL_FreeSurface(expected);
    }
}

TEST(SlicedImageTest, PanelsKeepCopiesOfTheirPiecesOnlyNeverOfThePanel) {
    Texture texture(TranslucentShape());
    Canvas canvas;
    canvas.BeginFrame(Color::Black());
    // A list of equal cards in one tint and a few of another share their pieces: nothing is
    // made again after the first of each, and no copy is larger than an edge.
    const SliceBorders borders{4, 4, 4, 4};
    const Color tints[] = {Color{255, 128, 64, 160}, Color{40, 200, 255, 255}};
    std::size_t kept = 0;
    for (const Color tint : tints) {
        canvas.DrawSliced(texture, Rect{10, 10, 200, 100}, borders, tint);
        const std::size_t made = texture.ScaledSizes().size();
        EXPECT_GT(made, kept);
        kept = made;
        for (int card = 1; card < 8; ++card)
            canvas.DrawSliced(texture, Rect{10, 10 + 110.0f * card, 200, 100}, borders, tint);
        EXPECT_EQ(texture.ScaledSizes().size(), kept);
    }
    for (const PixelSize& size : texture.ScaledSizes()) {
        EXPECT_LE(std::min(size.width, size.height), kBorder) << size.width << " x " << size.height;
    }
}

TEST(SlicedImageTest, TheNearestExistingVariantIsPicked) {
    struct Case {
        std::vector<int> present;
        float scale;
        int expected;
    };
    const Case cases[] = {
        {{1}, 3.0f, 1},       {{1, 2, 3}, 0.75f, 1}, {{1, 2, 3}, 1.4f, 1},
        {{1, 2, 3}, 1.5f, 2}, {{1, 2, 3}, 2.6f, 3},  {{1, 2, 3}, 5.0f, 3},
        {{1, 3}, 2.0f, 3},    {{2}, 1.0f, 2},        {{1, 2}, 2.9f, 2},
    };
    for (const Case& c : cases) {
        test::ScratchFolder folder;
        std::filesystem::create_directories(folder.Path() / "pics");
        std::string present;
        for (int d : c.present) {
            ASSERT_TRUE(
                WriteNinePatch(folder.Path() / TextureCache::VariantPath("pics/a.png", d), d));
            present += std::to_string(d) + "x ";
        }
        SCOPED_TRACE(present + "at scale " + std::to_string(c.scale));
        TextureCache cache(folder.Path());
        const Texture& t = cache.Get("pics/a.png", c.scale);
        EXPECT_FALSE(cache.IsPlaceholder(t));
        EXPECT_EQ(t.Density(), c.expected);
        EXPECT_EQ(t.Width(), kPicture * c.expected);
        // Every variant lays out at the 1x size.
        EXPECT_EQ(t.UnitSize(), (Size{12.0f, 12.0f}));
    }
}

TEST(SlicedImageTest, VariantNames) {
    EXPECT_EQ(TextureCache::VariantPath("ui/a.png", 1), "ui/a.png");
    EXPECT_EQ(TextureCache::VariantPath("ui/a.png", 2), "ui/a@2x.png");
    EXPECT_EQ(TextureCache::VariantPath("ui.v2/a", 3), "ui.v2/a@3x");
    // A path that names a variant is taken as it is, at the density its name states.
    test::ScratchFolder folder;
    ASSERT_TRUE(WriteNinePatch(folder.Path() / "a@3x.png", 3));
    TextureCache cache(folder.Path());
    EXPECT_EQ(cache.Get("a@3x.png", 1.0f).Density(), 3);
}

}  // namespace
}  // namespace engine
