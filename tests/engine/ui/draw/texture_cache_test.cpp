#include "engine/ui/draw/texture_cache.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/log/log.h"
#include "engine/ui/draw/canvas.h"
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
    EXPECT_EQ(&cache.Get("images/a.png"), &first);
    // Absolute paths work too.
    EXPECT_EQ(cache.Get((folder.Path() / "images" / "a.png").string()).Width(), 12);
}

TEST(TextureCacheTest, MissingOrBrokenFileDrawsThePlaceholderAndLogsOnce) {
    log::CapturingSink logs;
    test::ScratchFolder folder;
    {
        std::FILE* f = std::fopen((folder.Path() / "broken.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    TextureCache cache(folder.Path());
    for (const char* name : {"nothing-here.png", "broken.png"}) {
        SCOPED_TRACE(name);
        logs.Clear();
        const Texture& missing = cache.Get(name);
        EXPECT_TRUE(cache.IsPlaceholder(missing));
        EXPECT_GT(missing.Width(), 0);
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

}  // namespace
}  // namespace engine
