// A screenshot pager decodes the panel on show and its neighbours; the panels further off keep
// their placeholders until the pager comes near them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/ui/items/scroll_snap_image.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/picture_cache.h"
#include "engine/ui/snap_pager.h"
#include "tests/engine/ui/draw/draw_test_support.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace {

using engine::test::At;
using engine::test::Node;
using engine::test::Stretch;

TEST(PagerPrefetchTest, DecodesTheShownPanelAndItsNeighboursOnly) {
    engine::test::ScratchFolder folder;
    engine::Canvas canvas;
    engine::test::UiHarness ui(&canvas);
    engine::TextureCache textures(folder.Path());
    engine::PictureCache pictures(textures, ui.loop.Posts(), ui.loop.Clock());
    ui.container.Bind<engine::TextureCache>(&textures);
    ui.container.Bind<engine::PictureCache>(&pictures);
    RegisterItemComponents(ui.registry);

    constexpr int kPanels = 6;
    engine::test::JsonList panels;
    for (int i = 0; i < kPanels; ++i) {
        const std::string name = "p" + std::to_string(i);
        const std::string file = "shot_" + std::to_string(i) + ".png";
        // Each panel gets a file of its own, so the picture count later on equals the number of
        // different panels decoded. A failed write ends the test here.
        ASSERT_TRUE(engine::test::WritePng(folder.Path() / file, 480, 270,
                                           engine::Color{200, 0, 0, 255},
                                           engine::Color{0, 0, 200, 255}));
        // The image path starts at the pager's node: for panel 2 it is "content/p2/picture", the
        // child that carries the sprite "shot_2.png".
        panels.push_back(
            Node(name, Stretch(),
                 {{{"type", "Image"}, {"color", "#ffffff00"}},
                  {{"type", "ScrollSnapImage"}, {"image", "content/" + name + "/picture"}}},
                 {Node("picture", Stretch(),
                       {{{"type", "Image"}, {"sprite", file}, {"preserveAspect", true}}})}));
    }
    ui.Make(Node("scrollSnap", At(0, 200, 540, 300),
                 {{{"type", "Image"}, {"color", "#ffffff00"}},
                  {{"type", "SnapPager"}, {"content", "content"}, {"snapDuration", 0}},
                  {{"type", "PagerPrefetch"}, {"pager", ""}}},
                 {Node("content", Stretch(), nlohmann::json::array(), panels)}));
    auto* pager = ui.Find("scrollSnap").GetComponent<engine::SnapPager>();

    // Runs frames, in real time too, until the decodes asked for are handed over.
    auto settle = [&] {
        // Three frames run first, because Pending() could still read zero before the panels have
        // asked for anything. The limit uses real time, so a decode that never finishes fails the
        // check below after five seconds instead of hanging the test.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        ui.Frames(3);
        while (pictures.Pending() > 0 && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ui.Frames(1);
        }
        // A failure here leaves only the lambda; the count checks after the call still run.
        ASSERT_EQ(pictures.Pending(), 0u);
    };
    settle();
    EXPECT_EQ(pictures.Count(), 2u);  // panel 0, drawn, and panel 1 next to it

    pager->JumpToPanel(3);
    settle();
    // Pictures decoded earlier stay counted: 0 and 1 from the start, plus 3 and its neighbours 2
    // and 4, make five.
    EXPECT_EQ(pictures.Count(), 5u);  // and 2, 3, 4; panel 5 still waits
    pager->JumpToPanel(5);
    settle();
    // Panel 4 was decoded by the previous jump and 5 is the last panel, so this jump adds just one
    // picture.
    EXPECT_EQ(pictures.Count(), 6u);
}

}  // namespace
