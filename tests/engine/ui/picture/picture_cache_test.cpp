// The picture cache: decodes off the UI thread at the asked size, the byte budget with its
// least-recently-used order and its pins, the same pixels after a second decode, faults, the
// hand-over when the cache goes first; and an image's placeholder and fade.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/picture_file.h"
#include "engine/ui/draw/texture.h"
#include "engine/ui/draw/texture_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/picture_cache.h"
#include "tests/engine/ui/draw/draw_test_support.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::ScratchFolder;

// A picture of w x h whose every pixel differs from its neighbours, so that a scaled decode
// that came out differently would show.
bool WritePattern(const std::filesystem::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr)
        return false;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | static_cast<Uint32>((x * 7) & 0xFF) << 16 |
                     static_cast<Uint32>((y * 13) & 0xFF) << 8 |
                     static_cast<Uint32>((x * y) & 0xFF);
    }
    const bool ok = SavePng(s, file).empty();
    SDL_FreeSurface(s);
    return ok;
}

// Runs frames, in real time too, until `done` holds; fails after five seconds instead of hanging.
bool RunUntil(FrameLoop& loop, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            ADD_FAILURE() << "not done within 5 s";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        loop.RunFrame();
    }
    return true;
}

constexpr int kSide = 100;
const std::size_t kBytes = PictureCache::BytesFor(kSide, kSide);

struct CacheWorld {
    ScratchFolder folder;
    FrameLoop loop;
    TextureCache textures{folder.Path()};
    std::unique_ptr<PictureCache> cache;

    explicit CacheWorld(std::size_t budget) {
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
            EXPECT_TRUE(WritePattern(folder.Path() / name, 320, 300));
        cache = std::make_unique<PictureCache>(textures, loop.Posts(), loop.Clock(), budget);
    }
    const PictureCache::Source& Source(const char* name) {
        const PictureCache::Source* s = cache->Find(name, 1.0f);
        EXPECT_NE(s, nullptr) << name;
        return *s;
    }
    const Texture* Get(const char* name, PictureCache::Use use) {
        return cache->Request(Source(name), kSide, kSide, use);
    }
    // Asks for the pictures (as prefetches) and waits until every decode is handed over.
    void Decode(std::initializer_list<const char*> names) {
        for (const char* name : names)
            Get(name, PictureCache::Use::Prefetch);
        RunUntil(loop, [this] { return cache->Pending() == 0; });
    }
    bool Kept(const char* name) {
        const Texture* t = cache->Request(Source(name), kSide, kSide, PictureCache::Use::Prefetch);
        return t != nullptr;
    }
};

TEST(PictureCache, DecodesOffTheUiThreadAtTheAskedSize) {
    CacheWorld world(PictureCache::kDefaultBudgetBytes);
    EXPECT_EQ(world.Get("a.png", PictureCache::Use::Draw), nullptr);  // not before its hand-over
    EXPECT_EQ(world.cache->Pending(), 1u);
    RunUntil(world.loop, [&] { return world.cache->Pending() == 0; });
    const Texture* t = world.Get("a.png", PictureCache::Use::Draw);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), kSide);
    EXPECT_EQ(t->Height(), kSide);
    EXPECT_EQ(world.cache->Bytes(), kBytes);
    // Its size is known before any decode, from the file's header.
    EXPECT_EQ(world.Source("b.png").UnitSize(), (Size{320.0f, 300.0f}));
}

TEST(PictureCache, TheLeastRecentlyUsedGoesFirst) {
    CacheWorld world(2 * kBytes);
    world.Decode({"a.png", "b.png"});
    world.Get("a.png", PictureCache::Use::Prefetch);  // a is used after b now
    world.Decode({"c.png"});
    EXPECT_LE(world.cache->Bytes(), world.cache->Budget());
    EXPECT_TRUE(world.Kept("a.png"));
    EXPECT_TRUE(world.Kept("c.png"));
    EXPECT_FALSE(world.Kept("b.png"));  // and asking again starts its decode anew
    EXPECT_EQ(world.cache->Pending(), 1u);
}

TEST(PictureCache, PicturesOnScreenArePinned) {
    CacheWorld world(2 * kBytes);
    world.Decode({"a.png"});
    world.loop.RunFrame();
    world.Get("a.png", PictureCache::Use::Draw);  // the oldest use, but drawn in the last frame
    world.Decode({"b.png", "c.png"});
    EXPECT_TRUE(world.Kept("a.png"));
    EXPECT_TRUE(world.Kept("c.png"));
    EXPECT_FALSE(world.Kept("b.png"));

    // A frame that draws c but not a unpins a, which then goes for the next picture.
    world.loop.RunFrame();
    world.Get("c.png", PictureCache::Use::Draw);
    world.Decode({"d.png"});
    EXPECT_FALSE(world.Kept("a.png"));
    EXPECT_TRUE(world.Kept("c.png"));
    EXPECT_TRUE(world.Kept("d.png"));
}

TEST(PictureCache, OnScreenPicturesMayExceedTheBudgetUntilTheyLeaveIt) {
    CacheWorld world(kBytes);
    world.loop.RunFrame();
    world.Get("a.png", PictureCache::Use::Draw);
    world.Get("b.png", PictureCache::Use::Draw);
    RunUntil(world.loop, [&] { return world.cache->Pending() == 0; });
    world.Get("a.png", PictureCache::Use::Draw);
    world.Get("b.png", PictureCache::Use::Draw);
    EXPECT_EQ(world.cache->Count(), 2u);  // both drawn: neither can go
    // A frame that draws b alone (a has left the screen); a goes when the next frame draws.
    world.loop.RunFrame();
    ASSERT_NE(world.Get("b.png", PictureCache::Use::Draw), nullptr);
    world.loop.RunFrame();
    ASSERT_NE(world.Get("b.png", PictureCache::Use::Draw), nullptr);
    EXPECT_EQ(world.cache->Count(), 1u);
    EXPECT_LE(world.cache->Bytes(), world.cache->Budget());
}

TEST(PictureCache, AnEvictedPictureDecodedAgainHasTheSamePixels) {
    CacheWorld world(PictureCache::kDefaultBudgetBytes);
    const PictureCache::Source& a = world.Source("a.png");
    // An odd size, so the decode scales in both directions unevenly.
    world.cache->Request(a, 123, 77, PictureCache::Use::Prefetch);
    RunUntil(world.loop, [&] { return world.cache->Pending() == 0; });
    const Texture* first = world.cache->Request(a, 123, 77, PictureCache::Use::Prefetch);
    ASSERT_NE(first, nullptr);
    const SDL_Surface* s = first->Surface();
    std::vector<std::uint8_t> before;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        before.insert(before.end(), row, row + s->w * 4);
    }
    world.cache->SetBudget(0);
    EXPECT_EQ(world.cache->Count(), 0u);
    world.cache->SetBudget(PictureCache::kDefaultBudgetBytes);
    EXPECT_EQ(world.cache->Request(a, 123, 77, PictureCache::Use::Prefetch), nullptr);
    RunUntil(world.loop, [&] { return world.cache->Pending() == 0; });
    const Texture* second = world.cache->Request(a, 123, 77, PictureCache::Use::Prefetch);
    ASSERT_NE(second, nullptr);
    const SDL_Surface* t = second->Surface();
    ASSERT_EQ(t->w, 123);
    ASSERT_EQ(t->h, 77);
    std::vector<std::uint8_t> after;
    for (int y = 0; y < t->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(t->pixels) + y * t->pitch;
        after.insert(after.end(), row, row + t->w * 4);
    }
    EXPECT_TRUE(before == after);
}

TEST(PictureCache, LeavesSmallAndUnreadablePicturesToTheTextureCacheAndReportsFailedDecodes) {
    CacheWorld world(PictureCache::kDefaultBudgetBytes);
    ASSERT_TRUE(WritePattern(world.folder.Path() / "icon.png", 72, 72));
    EXPECT_EQ(world.cache->Find("icon.png", 1.0f), nullptr);
    EXPECT_EQ(world.cache->Find("missing.png", 1.0f), nullptr);
    // A header that claims a picture whose data is not there: sized, then the decode fails.
    std::string png;
    {
        std::ifstream in(world.folder.Path() / "a.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(world.folder.Path() / "cut.png", std::ios::binary) << png.substr(0, 64);
    const PictureCache::Source* cut = world.cache->Find("cut.png", 1.0f);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(world.cache->Request(*cut, 50, 50, PictureCache::Use::Draw), nullptr);
    RunUntil(world.loop, [&] { return world.cache->Pending() == 0; });
    EXPECT_TRUE(world.cache->Failed(*cut, 50, 50));
    // Asking again does not decode it again.
    EXPECT_EQ(world.cache->Request(*cut, 50, 50, PictureCache::Use::Draw), nullptr);
    EXPECT_EQ(world.cache->Pending(), 0u);
}

TEST(PictureCache, HandOversThatArriveAfterTheCacheWentDoNothing) {
    CacheWorld world(PictureCache::kDefaultBudgetBytes);
    for (int size = 10; size < 40; ++size)
        world.cache->Request(world.Source("a.png"), size, size, PictureCache::Use::Prefetch);
    // Running decodes finish, queued ones are dropped; what was posted runs on this thread.
    world.cache.reset();
    world.loop.RunFrames(2);
}

// A 400 x 300 red picture, a canvas and a UI whose images load it through both caches.
struct ImageWorld {
    ScratchFolder folder;
    bool written = test::WritePng(folder.Path() / "red.png", 400, 300, Color{255, 0, 0, 255},
                                  Color{255, 0, 0, 255});
    Canvas canvas;
    test::UiHarness ui{&canvas};
    TextureCache textures{folder.Path()};
    PictureCache pictures{textures, ui.loop.Posts(), ui.loop.Clock()};

    ImageWorld() {
        ui.container.Bind<TextureCache>(&textures);
        ui.container.Bind<PictureCache>(&pictures);
    }
};

// An image shows its placeholder colour while its picture decodes, then fades the picture in
// over the placeholder, and asks for the frames that show both (a still page draws nothing).
TEST(PictureCache, AnImageShowsItsPlaceholderUntilThePictureIsReadyThenFadesItIn) {
    ImageWorld world;
    ASSERT_TRUE(world.written);
    Canvas& canvas = world.canvas;
    test::UiHarness& ui = world.ui;
    ui.Make(test::Node(
        "shot", test::At(0, 0, 200, 150),
        {{{"type", "Image"}, {"sprite", "red.png"}, {"placeholderColor", "#0000ffff"}}}));
    auto* image = ui.Find("shot").GetComponent<Image>();
    ui.Frames(1);
    EXPECT_EQ(canvas.PixelAt(100, 75), (Color{0, 0, 255, 255}));
    ASSERT_TRUE(image->IsWaiting());

    RunUntil(ui.loop, [&] { return !image->IsWaiting(); });
    ui.Frames(2);
    const Color first = canvas.PixelAt(100, 75);
    EXPECT_GT(first.b, 0) << "the fade starts over the placeholder";
    EXPECT_GT(first.r, 0);
    const int fadeFrames =
        static_cast<int>(PictureCache::kFadeSeconds / ui.loop.Clock().Step()) + 2;
    ui.Frames(fadeFrames);
    EXPECT_EQ(canvas.PixelAt(100, 75), (Color{255, 0, 0, 255}));
    // Decoded at the size drawn, from the size in the header.
    EXPECT_EQ(image->PictureSize(), (Size{400.0f, 300.0f}));
    ASSERT_NE(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetTexture()->Width(), 200);
}

// A drawn picture is held once, as the renderer's copy; when the renderer is replaced (a window
// resized away and back), the picture is decoded again instead of vanishing.
TEST(PictureCache, APictureIsHeldOnceAndDecodedAgainForANewRenderer) {
    ImageWorld world;
    ASSERT_TRUE(world.written);
    Canvas& canvas = world.canvas;
    test::UiHarness& ui = world.ui;
    PictureCache& pictures = world.pictures;
    ui.Make(
        test::Node("shot", test::At(0, 0, 200, 150), {{{"type", "Image"}, {"sprite", "red.png"}}}));
    auto* image = ui.Find("shot").GetComponent<Image>();
    const auto shown = [&] {
        ui.Frames(1);
        return !image->IsWaiting() && canvas.PixelAt(100, 75) == Color{255, 0, 0, 255};
    };
    RunUntil(ui.loop, shown);
    ASSERT_NE(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetTexture()->Surface(), nullptr);
    EXPECT_EQ(pictures.Bytes(), PictureCache::BytesFor(200, 150));

    canvas.Resize(PixelSize{1080, 2400});
    RunUntil(ui.loop, shown);
    canvas.Resize(PixelSize{540, 1200});
    RunUntil(ui.loop, shown);
    EXPECT_EQ(image->GetTexture()->Width(), 200);
}

}  // namespace
}  // namespace engine
