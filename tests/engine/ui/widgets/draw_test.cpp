#include <gtest/gtest.h>

#include "engine/ui/draw/canvas.h"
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

}  // namespace
}  // namespace engine
