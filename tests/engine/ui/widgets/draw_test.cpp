#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/texture.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;

nlohmann::json Fill(const char* colour) {
    return {{"type", "Image"}, {"color", colour}};
}

struct DrawTest : ::testing::Test {
    Canvas canvas;  // 540 x 1200 output: one pixel per reference unit
    test::UiHarness ui{&canvas};
};

TEST_F(DrawTest, LaterSiblingsDrawOnTopAndScrollViewsClipTheirContent) {
    nlohmann::json list =
        Node("list", At(300, 300, 100, 100), {Fill("#00000000"), {{"type", "ScrollView"}}},
             {Node("content", At(0, 0, 200, 400), {Fill("#ffff00")})});
    ui.Make(Node("page", test::Stretch(), {Fill("#ff0000")},
                 {Node("first", At(0, 0, 100, 100), {Fill("#0000ff")}),
                  Node("second", At(50, 50, 100, 100), {Fill("#00ff00")}), list}));
    ui.Frames();
    EXPECT_EQ(canvas.PixelAt(25, 25), (Color{0, 0, 255, 255}));
    EXPECT_EQ(canvas.PixelAt(75, 75), (Color{0, 255, 0, 255}));
    EXPECT_EQ(canvas.PixelAt(350, 350), (Color{255, 255, 0, 255}));
    EXPECT_EQ(canvas.PixelAt(350, 450), (Color{255, 0, 0, 255}));  // content outside the viewport
    EXPECT_EQ(canvas.PixelAt(450, 350), (Color{255, 0, 0, 255}));
}

// An opaque full-screen graphic hides what is drawn before it, and only that: what follows it,
// and a translucent full-screen layer over it, still draw; an inactive one hides nothing.
TEST_F(DrawTest, AnOpaqueFullScreenGraphicHidesOnlyWhatIsDrawnBeforeIt) {
    nlohmann::json hidden = Node("hidden", test::Stretch(), {Fill("#ffff00")});
    hidden["active"] = false;
    ui.Make(Node("app", test::Stretch(), {Fill("#ff0000")},
                 {Node("page", test::Stretch(), {Fill("#0000ff")},
                       {Node("card", At(0, 0, 100, 100), {Fill("#00ff00")})}),
                  hidden, Node("dim", test::Stretch(), {Fill("#00000080")}),
                  Node("badge", At(200, 200, 50, 50), {Fill("#ffffff")})}));
    ui.Frames();
    auto near = [](Color got, Color want) {
        return std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 &&
               std::abs(got.b - want.b) <= 1 && got.a == want.a;
    };
    EXPECT_TRUE(near(canvas.PixelAt(300, 600), Color{0, 0, 127, 255}));  // the page, dimmed
    EXPECT_TRUE(near(canvas.PixelAt(50, 50), Color{0, 127, 0, 255}));    // its card, dimmed
    EXPECT_EQ(canvas.PixelAt(225, 225), (Color{255, 255, 255, 255}));
}

// A still of a node is what the screen shows of its subtree, cut to its rectangle, at the output's
// scale and with its letterbox offset taken off; a sibling drawn over it is not in it.
TEST(DrawStillTest, AStillIsTheNodesSubtreeAtTheOutputsScale) {
    Canvas canvas(Canvas::kDefaultReference, PixelSize{300, 600});  // scale 0.5, bars of 15
    test::UiHarness ui{&canvas};
    ui.ui->SetBackground(Color{0, 0, 0, 255});
    ui.Make(Node("page", test::Stretch(), nlohmann::json::array(),
                 {Node("frame", At(100, 200, 200, 100), nlohmann::json::array(),
                       {Node("left", At(0, 0, 100, 100), {Fill("#0000ff")}),
                        Node("right", At(100, 0, 100, 100), {Fill("#ff0000")}),
                        Node("hidden", At(0, 0, 200, 100), {Fill("#ffffff")})}),
                  Node("cover", At(100, 200, 200, 100), {Fill("#00ff00")})}));
    ui.Find("page/frame/hidden").SetActive(false);
    ui.Frames();
    const std::unique_ptr<Texture> still = ui.ui->DrawStill(ui.Find("page/frame"));
    ASSERT_NE(still, nullptr);
    ASSERT_EQ(still->Width(), 100);
    ASSERT_EQ(still->Height(), 50);
    EXPECT_TRUE(still->IsOpaque());
    const auto pixel = [&](int x, int y) {
        const SDL_Surface* s = still->Surface();
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        return row[x];
    };
    EXPECT_EQ(pixel(10, 25), 0xff0000ffu);
    EXPECT_EQ(pixel(90, 25), 0xffff0000u);
    // The next frame draws the screen again, although nothing changed: the cover shows there.
    ui.Frames();
    EXPECT_TRUE(ui.ui->FrameDrawn());
    EXPECT_EQ(canvas.PixelAt(15 + 60, 120), (Color{0, 255, 0, 255}));

    test::UiHarness headless{nullptr};
    headless.Make(Node("page", test::Stretch()));
    headless.Frames();
    EXPECT_EQ(headless.ui->DrawStill(headless.Find("page")), nullptr);
}

}  // namespace
}  // namespace engine
