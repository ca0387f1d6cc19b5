// Sliced (nine-patch) drawing and density variants: corners keep their size in reference units at
// every output scale and density, edges and centre stretch without seams.
#include <gtest/gtest.h>

#include <cmath>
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
