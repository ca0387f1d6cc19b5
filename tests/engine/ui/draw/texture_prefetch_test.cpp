// Pictures asked for ahead decode on the cache's thread and are what a later Get loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/log/log.h"
#include "engine/ui/draw/texture_cache.h"
#include "tests/engine/ui/draw/draw_test_support.h"

namespace engine {
namespace {

TEST(TexturePrefetchTest, APrefetchedPictureIsTheOneGetLoadsAtThePrefetchScale) {
    test::ScratchFolder folder;
    ASSERT_TRUE(test::WritePng(folder.Path() / "icon.png", 10, 10, Color{10, 20, 30, 255},
                               Color{10, 20, 30, 255}));
    ASSERT_TRUE(test::WritePng(folder.Path() / "icon@2x.png", 20, 20, Color{40, 50, 60, 255},
                               Color{40, 50, 60, 255}));
    TextureCache cache(folder.Path());
    cache.SetPrefetchScale(2.0f);
    cache.Prefetch("icon.png");
    cache.Prefetch("icon.png");  // asked twice: decoded once
    const Texture& icon = cache.Get("icon.png", 2.0f);
    EXPECT_EQ(icon.Width(), 20);
    EXPECT_EQ(icon.Density(), 2);
    EXPECT_FALSE(cache.IsPlaceholder(icon));
    EXPECT_EQ(cache.Count(), 1u);
    // Loaded already: asking again does nothing, and Get gives the same texture.
    cache.Prefetch("icon.png");
    EXPECT_EQ(&cache.Get("icon.png", 2.0f), &icon);
}

TEST(TexturePrefetchTest, ABrokenPrefetchedPictureLogsOnceAtGetAndDrawsThePlaceholder) {
    log::CapturingSink logs;
    test::ScratchFolder folder;
    ASSERT_TRUE(test::WriteBrokenPicture(folder.Path() / "broken.png"));
    TextureCache cache(folder.Path());
    cache.Prefetch("broken.png");
    cache.Prefetch("missing.png");
    EXPECT_TRUE(cache.IsPlaceholder(cache.Get("broken.png")));
    EXPECT_TRUE(cache.IsPlaceholder(cache.Get("missing.png")));
    EXPECT_TRUE(logs.Contains("broken.png"));
    EXPECT_TRUE(logs.Contains("missing.png"));
}

// Many pictures asked for, then the cache cleared or gone while its thread still decodes.
TEST(TexturePrefetchTest, ClearingOrDroppingTheCacheWhileItDecodesIsSafe) {
    test::ScratchFolder folder;
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(test::WritePng(folder.Path() / ("p" + std::to_string(i) + ".png"), 64, 64,
                                   Color{1, 2, 3, 255}, Color{4, 5, 6, 255}));
    }
    for (int round = 0; round < 3; ++round) {
        TextureCache cache(folder.Path());
        for (int i = 0; i < 24; ++i)
            cache.Prefetch("p" + std::to_string(i) + ".png");
        if (round == 0) {
            EXPECT_EQ(cache.Get("p23.png").Width(), 64);
        } else if (round == 1) {
            cache.Clear();
        }
    }
}

}  // namespace
}  // namespace engine
