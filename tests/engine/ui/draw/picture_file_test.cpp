/*
 * Makes small PNG and JPEG pictures in memory with libpng and libjpeg, passes them through
 * DecodePicture, DecodePictureFile and SavePng, and compares the resulting SDL surfaces with known
 * colours. PNG pixels have to match exactly, while JPEG pixels are compared through Near because
 * that format is lossy. A refused picture is expected as a null surface together with an error
 * text, which the tests also print when a surface is missing unexpectedly. Tests that need the
 * disk work inside a ScratchFolder of their own. The last test decodes on eight threads at once.
 */
#include "engine/ui/draw/picture_file.h"

#include <SDL.h>
#include <gtest/gtest.h>

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/ui/draw/draw_test_support.h"

namespace engine {
namespace {

using test::ScratchFolder;

// Works for 32-bit surfaces, with x and y inside the picture, as nothing is checked here. Rows
// start `pitch` bytes apart, which may be more than 4 * width. The word is split by the surface's
// own format, so callers need not know its channel order.
Color PixelOf(const SDL_Surface* s, int x, int y) {
    Uint32 word = 0;
    std::memcpy(&word, static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x, 4);
    Color c;
    SDL_GetRGBA(word, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// The tolerance is inclusive and holds for each channel separately, alpha too: with 6, a red of
// 214 matches 220 and 213 does not. The lambda takes ints so that a difference can be negative
// instead of wrapping.
bool Near(Color a, Color b, int tolerance) {
    const auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// A PNG of one row written with libpng's full writer, so that every colour type and depth can
// be made: `row` holds the row's bytes as the file stores them.
struct PngFixture {
    int colorType;
    int bitDepth;
    int width;
    // Pixels narrower than a byte are packed with the leftmost in the highest bits, so the 4-bit
    // 0x10 is index 1 and then index 0. Samples of 16 bits go high byte first. libpng reads as
    // many bytes as the width asks for, so the row must be that long.
    std::vector<unsigned char> row;
    std::vector<png_color> palette;
    // May be shorter than the palette: entries past its end are opaque.
    std::vector<unsigned char> paletteAlpha;
};

// Returns the whole file, or an empty string when libpng reports an error. The height is fixed at
// 1, so a single png_write_row call completes the picture.
std::string PngBytes(const PngFixture& fixture) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error handler was passed above, so libpng reports a failure by jumping back here with a
    // non-zero value. The jump point has to be set before the calls that may fail.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // libpng hands its output over in pieces, and each is appended to `out` through the io
    // pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(fixture.width), 1, fixture.bitDepth,
                 fixture.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency must be set before png_write_info, which writes the chunks that
    // come ahead of the pixel data.
    if (!fixture.palette.empty())
        png_set_PLTE(png, info, fixture.palette.data(), static_cast<int>(fixture.palette.size()));
    if (!fixture.paletteAlpha.empty())
        png_set_tRNS(png, info, fixture.paletteAlpha.data(),
                     static_cast<int>(fixture.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    png_write_row(png, fixture.row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG of `width` x `height` grey or RGB pixels made by `colour`, at the best quality.
template <typename Colour>
std::string JpegBytes(int width, int height, bool grey, Colour colour) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The standard error manager prints its message and ends the process, so an encoding failure
    // never returns to the caller.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Given a null buffer and a zero size, jpeg_mem_dest allocates the memory and enlarges it as
    // needed. The final address and size are there once jpeg_finish_compress has run, and freeing
    // the memory is left to this function.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    // Components and input colour space have to be set before jpeg_set_defaults, which chooses the
    // file's own colour space from them.
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * info.input_components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = colour(x, y);
            if (grey) {
                // A grey picture takes the red channel alone, so `colour` should return equal
                // channels.
                row[x] = c.r;
            } else {
                row[3 * x] = c.r;
                row[3 * x + 1] = c.g;
                row[3 * x + 2] = c.b;
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The length is passed because JPEG data can contain zero bytes, and the copy is made before
    // the buffer is freed.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// Red for x 0 to 7 and blue for x 8 to 15. The probes at x 3 and 12 stay clear of the seam, where
// compression may mix the two colours.
std::string TwoHalvesJpeg() {
    return JpegBytes(16, 16, false, [](int x, int) {
        return x < 8 ? Color{220, 30, 40, 255} : Color{20, 40, 200, 255};
    });
}

TEST(PictureFile, EveryPngKindLandsInArgbWithItsChannelsInPlace) {
    struct Case {
        const char* what;
        PngFixture fixture;
        std::vector<Color> expected;
    };
    // Channel values differ within most pixels so that swapped channels show. In the first palette
    // case the row {1, 0, 2} picks entry 1 with alpha 0, entry 0 with alpha 128 and entry 2, which
    // has no alpha and must come out as 255. The colour under alpha 0 has to survive as well.
    const Case cases[] = {
        {"RGBA",
         {PNG_COLOR_TYPE_RGB_ALPHA, 8, 2, {10, 20, 30, 40, 250, 128, 1, 255}, {}, {}},
         {{10, 20, 30, 40}, {250, 128, 1, 255}}},
        {"RGB",
         {PNG_COLOR_TYPE_RGB, 8, 2, {200, 0, 9, 1, 2, 250}, {}, {}},
         {{200, 0, 9, 255}, {1, 2, 250, 255}}},
        {"grey",
         {PNG_COLOR_TYPE_GRAY, 8, 2, {77, 254}, {}, {}},
         {{77, 77, 77, 255}, {254, 254, 254, 255}}},
        {"grey and alpha",
         {PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, {200, 100, 5, 255}, {}, {}},
         {{200, 200, 200, 100}, {5, 5, 5, 255}}},
        {"1-bit grey",
         {PNG_COLOR_TYPE_GRAY, 1, 3, {0b10100000}, {}, {}},
         {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
        {"palette with partial alpha",
         {PNG_COLOR_TYPE_PALETTE,
          8,
          3,
          {1, 0, 2},
          {{1, 2, 3}, {200, 150, 100}, {9, 8, 7}},
          {128, 0}},
         {{200, 150, 100, 0}, {1, 2, 3, 128}, {9, 8, 7, 255}}},
        {"4-bit palette",
         {PNG_COLOR_TYPE_PALETTE, 4, 2, {0x10}, {{40, 50, 60}, {240, 230, 220}}, {}},
         {{240, 230, 220, 255}, {40, 50, 60, 255}}},
        // 0xABAB is 0xAB * 257: the 8-bit value is exact whether libpng rounds or truncates.
        {"16-bit RGBA",
         {PNG_COLOR_TYPE_RGB_ALPHA,
          16,
          1,
          {0xAB, 0xAB, 0x12, 0x12, 0x00, 0x00, 0x80, 0x80},
          {},
          {}},
         {{0xAB, 0x12, 0x00, 0x80}}},
        {"16-bit grey",
         {PNG_COLOR_TYPE_GRAY, 16, 2, {0x33, 0x33, 0xFF, 0xFF}, {}, {}},
         {{0x33, 0x33, 0x33, 255}, {255, 255, 255, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = PngBytes(c.fixture);
        ASSERT_FALSE(bytes.empty());
        const DecodedPicture decoded = DecodePicture(bytes);
        ASSERT_NE(decoded.surface, nullptr) << decoded.error;
        const SDL_Surface* s = decoded.surface.get();
        ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(s->w, c.fixture.width);
        ASSERT_EQ(s->h, 1);
        for (int x = 0; x < s->w; ++x) {
            EXPECT_EQ(PixelOf(s, x, 0), c.expected[x]) << "pixel " << x;
        }
    }
}

TEST(PictureFile, JpegsDecodeFromMemoryAndFromAFile) {
    ScratchFolder folder;
    const std::string colour = TwoHalvesJpeg();
    const std::string grey = JpegBytes(8, 8, true, [](int, int) { return Color{90, 90, 90, 255}; });
    const auto file = folder.Path() / "halves.jpg";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the table below decodes it.
    std::ofstream(file, std::ios::binary) << colour;

    struct Case {
        const char* what;
        DecodedPicture decoded;
        int width;
        std::vector<std::pair<int, Color>> probes;  // x on row 4, expected colour
    };
    Case cases[] = {
        {"colour from memory",
         DecodePicture(colour),
         16,
         {{3, {220, 30, 40, 255}}, {12, {20, 40, 200, 255}}}},
        {"colour from a file",
         DecodePictureFile(file),
         16,
         {{3, {220, 30, 40, 255}}, {12, {20, 40, 200, 255}}}},
        {"grey", DecodePicture(grey), 8, {{4, {90, 90, 90, 255}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.decoded.surface, nullptr) << c.decoded.error;
        const SDL_Surface* s = c.decoded.surface.get();
        ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(s->w, c.width);
        for (const auto& [x, expected] : c.probes) {
            const Color actual = PixelOf(s, x, 4);
            EXPECT_TRUE(Near(actual, expected, 6))
                << "x " << x << ": " << testing::PrintToString(actual)
                << " != " << testing::PrintToString(expected);
        }
    }
}

TEST(PictureFile, DamagedOrForeignDataIsRefusedWithTheReason) {
    const std::string png = PngBytes({PNG_COLOR_TYPE_RGB, 8, 2, {1, 2, 3, 4, 5, 6}, {}, {}});
    // The loop stops 12 bytes before the end, which is the IEND chunk, so the compressed data and
    // its checksum are changed while the chunk structure stays readable.
    std::string damagedPixels = png;
    // The compressed rows follow the signature, IHDR (25 bytes) and IDAT's length and name.
    for (std::size_t i = 8 + 25 + 8; i < damagedPixels.size() - 12; ++i)
        damagedPixels[i] = static_cast<char>(damagedPixels[i] ^ 0x5A);
    // A wide row of zeros compresses to a small file that claims more than the limit.
    const std::string tooWide =
        PngBytes({PNG_COLOR_TYPE_GRAY, 8, 9000, std::vector<unsigned char>(9000, 0), {}, {}});
    const std::string jpeg = TwoHalvesJpeg();

    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // a part of the error text
    };
    // Twenty bytes of PNG end inside IHDR, just after the width. Dropping the last 20 removes IEND
    // (12 bytes), IDAT's checksum (4) and the last 4 bytes of compressed data. The cut files keep
    // their signature, so the reason must come from the matching decoder.
    const Case cases[] = {
        {"no bytes", "", "not a PNG or JPEG picture"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG picture"},
        {"a PNG cut in its header", png.substr(0, 20), "PNG: "},
        {"a PNG cut in its pixels", png.substr(0, png.size() - 20), "PNG: "},
        {"a PNG with damaged pixels", damagedPixels, "PNG: "},
        {"a PNG past the size limit", tooWide, "9000x1 pixels is over the limit"},
        {"a JPEG cut in its header", jpeg.substr(0, 30), "JPEG: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedPicture decoded = DecodePicture(c.bytes);
        EXPECT_EQ(decoded.surface, nullptr);
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
    }

    ScratchFolder folder;
    const DecodedPicture missing = DecodePictureFile(folder.Path() / "absent.png");
    EXPECT_EQ(missing.surface, nullptr);
    EXPECT_NE(missing.error.find("cannot be opened"), std::string::npos) << missing.error;
}

TEST(PictureFile, SavedPngsReadBackPixelForPixel) {
    ScratchFolder folder;
    // Includes a colour under zero alpha and a very faint one, which would be lost if saving or
    // loading multiplied colour by alpha.
    const Color colours[] = {{255, 0, 0, 255}, {0, 255, 0, 128},     {0, 0, 255, 0},
                             {12, 34, 56, 78}, {255, 255, 255, 255}, {1, 2, 3, 4}};
    struct Case {
        const char* what;
        Uint32 format;
    };
    const Case cases[] = {{"ARGB8888, written as it is", SDL_PIXELFORMAT_ARGB8888},
                          {"ABGR8888, converted first", SDL_PIXELFORMAT_ABGR8888}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, c.format));
        ASSERT_NE(s, nullptr);
        for (int i = 0; i < 6; ++i) {
            const Color k = colours[i];
            const Uint32 word = SDL_MapRGBA(s->format, k.r, k.g, k.b, k.a);
            // Pixel i sits at column i % 3 of row i / 3, so i = 4 is the middle of the second row.
            std::memcpy(static_cast<Uint8*>(s->pixels) + (i / 3) * s->pitch + 4 * (i % 3), &word,
                        4);
        }
        // Both cases use the same name, so the second save has to replace the first file.
        const auto file = folder.Path() / "saved.png";
        ASSERT_EQ(SavePng(s.get(), file), "");
        const DecodedPicture back = DecodePictureFile(file);
        ASSERT_NE(back.surface, nullptr) << back.error;
        ASSERT_EQ(back.surface->w, 3);
        ASSERT_EQ(back.surface->h, 2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(PixelOf(back.surface.get(), i % 3, i / 3), colours[i]) << "pixel " << i;
    }

    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    // The parent folder does not exist, and SavePng is expected to report that rather than create
    // it.
    const auto nowhere = folder.Path() / "absent" / "shot.png";
    EXPECT_NE(SavePng(s.get(), nowhere).find("cannot be created"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// The picture cache decodes on several workers at once, and the first JPEG loads its library.
TEST(PictureFile, ThreadsDecodeAtOnce) {
    const std::string png = PngBytes({PNG_COLOR_TYPE_RGB, 8, 2, {1, 2, 3, 4, 5, 6}, {}, {}});
    const std::string jpeg = TwoHalvesJpeg();
    // Sized before the threads start and never resized, so each thread can count in its own
    // element without a lock.
    std::vector<int> decoded(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // `t` is captured by value because the loop changes it; the rest is shared by reference
        // and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                // Even threads start with the PNG and odd ones with the JPEG, so four threads can
                // meet in the first JPEG decode. Each thread decodes either kind ten times.
                const DecodedPicture picture = DecodePicture((t + i) % 2 == 0 ? png : jpeg);
                decoded[t] += picture.surface != nullptr;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(decoded, std::vector<int>(8, 20));
}

}  // namespace
}  // namespace engine
