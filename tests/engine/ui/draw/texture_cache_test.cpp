/*
 * Checks how TextureCache turns picture files into textures and how ReadPictureSize finds a
 * picture's dimensions in its leading bytes. The cache cases write files into a scratch folder,
 * open a cache on that folder and ask for them by relative name. A file that cannot be used gives
 * the placeholder texture instead of an error result, so the cases recognise failure through
 * IsPlaceholder and the captured log. PngHead builds headers by hand for both the header parser
 * and the size limit.
 */
#include "engine/ui/draw/texture_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/texture_header.h"
#include "tests/engine/ui/draw/draw_test_support.h"

namespace engine {
namespace {

TEST(TextureCacheTest, LoadsOnceByPathAndReportsPixelSize) {
    test::ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "images");
    ASSERT_TRUE(test::WritePng(folder.Path() / "images" / "a.png", 12, 7, Color{1, 2, 3, 255},
                               Color{1, 2, 3, 255}));
    TextureCache cache(folder.Path());
    const Texture& first = cache.Get("images/a.png");
    EXPECT_EQ(first.Width(), 12);
    EXPECT_EQ(first.Height(), 7);
    EXPECT_TRUE(first.IsOpaque());
    EXPECT_FALSE(cache.IsPlaceholder(first));
    // Compares addresses, not contents: the second request must hand back the very same object.
    EXPECT_EQ(&cache.Get("images/a.png"), &first);
    // Absolute paths work too.
    EXPECT_EQ(cache.Get((folder.Path() / "images" / "a.png").string()).Width(), 12);
}

TEST(TextureCacheTest, MissingOrBrokenFileDrawsThePlaceholderAndLogsOnce) {
    // Created before the cache so that it is in place when the first failed load is logged.
    log::CapturingSink logs;
    test::ScratchFolder folder;
    ASSERT_TRUE(test::WriteBrokenPicture(folder.Path() / "broken.png"));
    TextureCache cache(folder.Path());
    for (const char* name : {"nothing-here.png", "broken.png"}) {
        SCOPED_TRACE(name);
        // Each name is counted by itself, without lines left from the previous pass.
        logs.Clear();
        const Texture& missing = cache.Get(name);
        EXPECT_TRUE(cache.IsPlaceholder(missing));
        EXPECT_GT(missing.Width(), 0);
        // Asking again must not log again; the count below stays at 1 only if the failure is
        // remembered.
        cache.Get(name);
        int errors = 0;
        for (const log::LogLine& line : logs.Lines()) {
            if (line.level == log::Level::Error && line.text.find(name) != std::string::npos) {
                ++errors;
            }
        }
        EXPECT_EQ(errors, 1);

        Canvas canvas;
        canvas.BeginFrame(Color::Black());
        canvas.DrawImage(missing, Rect{0, 0, 50, 50});
        EXPECT_EQ(canvas.PixelAt(25, 25), TextureCache::kPlaceholderColor);
    }
}

// The first bytes of a PNG file claiming `w` x `h` pixels: signature and IHDR chunk.
std::string PngHead(std::uint32_t w, std::uint32_t h) {
    // The length is given because the literal holds zero bytes: without it the string would end
    // after the 8 signature bytes and lose the chunk length and type.
    std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h}) {
        // PNG stores numbers with the highest byte first, so 640 becomes 00 00 02 80.
        for (int shift = 24; shift >= 0; shift -= 8)
            head += static_cast<char>((v >> shift) & 0xFF);
    }
    return head + std::string("\x08\x06\0\0\0", 5);
}

TEST(TextureHeaderTest, ReadsTheSizeAPngOrJpegClaims) {
    // A JPEG start: SOI, an APP0 segment, then a baseline frame header of 640 x 480.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80",
                           17);
    struct Case {
        const char* name;
        std::string head;
        std::optional<PictureSize> size;
    };
    // The JPEG frame stores height before width: 01 E0 is 480, 02 80 is 640. Cutting the PNG at 20
    // bytes leaves its width but no height, and cutting the JPEG at 14 stops halfway through the
    // height. A JPEG segment length counts its own two bytes, so zero is invalid.
    const Case cases[] = {
        {"png", PngHead(12, 7), PictureSize{12, 7}},
        {"png too large to hold in an int", PngHead(0xFFFFFFFF, 2), PictureSize{0xFFFFFFFF, 2}},
        {"png cut short", PngHead(12, 7).substr(0, 20), std::nullopt},
        {"jpeg", jpeg, PictureSize{640, 480}},
        {"jpeg cut in its frame header", jpeg.substr(0, 14), std::nullopt},
        {"jpeg with a zero-length segment", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6),
         std::nullopt},
        {"other data", "GIF89a....", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto size = ReadPictureSize(c.head);
        // Must stop the case on a mismatch, since c.size is dereferenced below whenever size holds
        // a value.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->width);
            EXPECT_EQ(size->height, c.size->height);
        }
    }
}

TEST(TextureCacheTest, APictureClaimingMoreThanTheLimitIsNotDecoded) {
    log::CapturingSink logs;
    test::ScratchFolder folder;
    {
        // 100 bytes that once made the decoder ask for 37 GiB.
        std::string head = PngHead(100000, 100000);
        // Only the header means anything; the rest is zero padding with no picture data.
        head.resize(100, '\0');
        std::FILE* f = std::fopen((folder.Path() / "huge.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(head.data(), 1, head.size(), f);
        std::fclose(f);
    }
    // A complete, valid PNG one pixel over the limit, so its width alone can cause the
    // placeholder.
    ASSERT_TRUE(test::WritePng(folder.Path() / "wide.png", kMaxPictureSide + 1, 1,
                               Color{1, 2, 3, 255}, Color{1, 2, 3, 255}));
    // Exactly at the limit, which still has to load.
    ASSERT_TRUE(test::WritePng(folder.Path() / "edge.png", kMaxPictureSide, 1, Color{1, 2, 3, 255},
                               Color{1, 2, 3, 255}));
    TextureCache cache(folder.Path());

    EXPECT_TRUE(cache.IsPlaceholder(cache.Get("huge.png")));
    EXPECT_TRUE(logs.Contains("its header claims 100000x100000 pixels"));
    EXPECT_TRUE(cache.IsPlaceholder(cache.Get("wide.png")));
    EXPECT_EQ(cache.Get("edge.png").Width(), kMaxPictureSide);
}

}  // namespace
}  // namespace engine
