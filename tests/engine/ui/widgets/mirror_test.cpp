/*
 * Lays out small scenes in both directions and compares the resulting rectangles, then draws a
 * two-pixel picture on a canvas and reads pixels back to see which way round it landed. The
 * direction belongs to the fixture's UI and not to the scene, so it can be set before a page is
 * made or changed under a live one. Rectangles and pixels are read after frames have run, because
 * layout and drawing happen there. The table tests reuse one fixture for all their cases, so each
 * case destroys its page before the next builds one under the same name.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_direction.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;

constexpr LayoutDirection DirectionOf(bool rightToLeft) {
    return rightToLeft ? LayoutDirection::RightToLeft : LayoutDirection::LeftToRight;
}

// One authored node with its expected place in each direction. Both rectangles are in page
// coordinates, so they include the frame's own corner, which the test puts at (70, 50): a box
// authored at (10, 20) is expected at (80, 70).
struct MirrorCase {
    const char* name;
    nlohmann::json node;   // placed inside a 400 x 300 frame at (100, 50) of a 540-wide page
    const char* measured;  // path below the frame
    Rect leftToRight;
    Rect rightToLeft;
};

// Both anchors are the same point, so the node does not stretch with its parent and size is its
// real size. The pivot, a fraction of that size, lands at the anchor plus position.
nlohmann::json Fixed(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    return {{"anchorMin", {anchor.x, anchor.y}},
            {"anchorMax", {anchor.x, anchor.y}},
            {"pivot", {pivot.x, pivot.y}},
            {"position", {position.x, position.y}},
            {"size", {size.x, size.y}}};
}

struct MirrorTest : test::UiFixture {};

// The frame is centred on the page, so it keeps its place in both directions and each case reads
// inside it: a rectangle [x, x + w) of the frame mirrors to [400 - x - w, 400 - x). A row runs
// right to left, and a row kept left to right stays as authored, children and all.
TEST_F(MirrorTest, RightToLeftMirrorsEachRectangleWithinItsParent) {
    // The offsets are insets from the anchored edges. In the 400-wide frame the anchors span 0 to
    // 200, so the box runs from 10 to 200 - 30 = 170, which is 160 wide. Mirrored it starts at 400
    // - 10 - 160 = 230, or 300 on the page.
    const nlohmann::json stretchedWithOffsets = {{"anchorMin", {0, 0}},
                                                 {"anchorMax", {0.5, 1}},
                                                 {"offsetMin", {10, 20}},
                                                 {"offsetMax", {30, 40}}};
    // Left to right, a starts at 70 + 20 + 5 = 95 and b at 95 + 50 + 10 = 155. Right to left, the
    // row itself moves to 150 and its left padding becomes the gap at its right end: a starts at
    // 150 + 300 - 5 - 50 = 395 and b at 395 - 10 - 70 = 315.
    const nlohmann::json row =
        Node("row", At(20, 0, 300, 40),
             {{{"type", "HorizontalLayoutGroup"},
               {"spacing", 10},
               {"padding", {{"left", 5}, {"right", 0}, {"top", 0}, {"bottom", 0}}}}},
             {Node("a", At(0, 0, 50, 40)), Node("b", At(0, 0, 70, 40))});
    // Copying the JSON copies the whole tree, so the flag does not reach the plain row.
    nlohmann::json keptRow = row;
    keptRow["rect"]["keepLeftToRight"] = true;
    const MirrorCase cases[] = {
        {"anchored to the left edge",
         Node("box", Fixed({0, 0}, {0, 0}, {10, 20}, {100, 50})),
         "box",
         {80, 70, 100, 50},
         {360, 70, 100, 50}},
        {"stretched with offsets",
         Node("box", stretchedWithOffsets),
         "box",
         {80, 70, 160, 240},
         {300, 70, 160, 240}},
        {"right pivot at the centre",
         Node("box", Fixed({0.5f, 0.5f}, {1, 0.5f}, {-20, 0}, {60, 30})),
         "box",
         {190, 185, 60, 30},
         {290, 185, 60, 30}},
        {"first child of a row", row, "row/a", {95, 50, 50, 40}, {395, 50, 50, 40}},
        {"second child of a row", row, "row/b", {155, 50, 70, 40}, {315, 50, 70, 40}},
        {"row kept left to right: the row", keptRow, "row", {90, 50, 300, 40}, {90, 50, 300, 40}},
        {"row kept left to right: a child", keptRow, "row/b", {155, 50, 70, 40}, {155, 50, 70, 40}},
    };
    for (const auto& c : cases) {
        for (const bool rightToLeft : {false, true}) {
            ui->SetDirection(DirectionOf(rightToLeft));
            Make(Node("page", test::Stretch(), nlohmann::json::array(),
                      {Node("frame", At(70, 50, 400, 300), nlohmann::json::array(), {c.node})}));
            Frames();
            // Read after the frames above, once the row has placed its children.
            const Rect got = RectLayout::WorldRect(Find(std::string("page/frame/") + c.measured));
            EXPECT_EQ(got, rightToLeft ? c.rightToLeft : c.leftToRight)
                << c.name << (rightToLeft ? " (right to left)" : " (left to right)");
            // Removes the page at once, so the next case's paths find its own nodes and not these.
            Find("page").DestroyImmediate();
        }
    }
}

TEST_F(MirrorTest, ChangingTheDirectionLaysOutAgainWithoutTouchingTheAuthoredRectangle) {
    Make(Node("page", test::Stretch(), nlohmann::json::array(),
              {Node("box", Fixed({0, 0}, {0, 0}, {10, 20}, {100, 50}))}));
    Frames();
    // Read after the first layout has settled, so that a different number below can come from the
    // change of direction alone.
    const std::uint64_t before = scene->Changes().Revision();
    ui->SetDirection(LayoutDirection::RightToLeft);
    EXPECT_NE(scene->Changes().Revision(), before);
    Frames();
    // The page is 540 wide, so the box moves to 540 - 10 - 100 = 430.
    EXPECT_EQ(RectLayout::WorldRect(Find("page/box")), (Rect{430, 20, 100, 50}));
    // Mirroring shows in the computed rectangle and never in the authored values. Were it written
    // back, returning to left to right below could not give x 10 again.
    EXPECT_EQ(Find("page/box").Rect().position, (Vec2{10, 20}));
    EXPECT_EQ(Find("page/box").Rect().anchorMin, (Vec2{0, 0}));
    const std::uint64_t same = scene->Changes().Revision();
    ui->SetDirection(LayoutDirection::RightToLeft);
    EXPECT_EQ(scene->Changes().Revision(), same);  // setting the same direction changes nothing

    ui->SetDirection(LayoutDirection::LeftToRight);
    Frames();
    EXPECT_EQ(RectLayout::WorldRect(Find("page/box")), (Rect{10, 20, 100, 50}));
}

// A 2 x 1 picture, red on the left and blue on the right, drawn over 100 x 50 at the top left.
struct MirrorDrawTest : ::testing::Test {
    // Members are built in order, and the harness takes the canvas's address, so the canvas comes
    // first.
    Canvas canvas;  // 540 x 1200 output: one pixel per reference unit
    test::UiHarness ui{&canvas};
    std::unique_ptr<Texture> picture;

    MirrorDrawTest() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        // The picture is one row high, so its two pixels are adjacent and the surface's pitch
        // plays no part. Nearest filtering keeps each half a solid colour when the picture is
        // enlarged.
        auto* px = static_cast<std::uint32_t*>(s->pixels);
        px[0] = 0xffff0000u;
        px[1] = 0xff0000ffu;
        picture = std::make_unique<Texture>(s, TextureFilter::Nearest);
    }

    void Draw(bool mirrorInRtl) {
        ui.Make(Node("page", test::Stretch(), nlohmann::json::array(),
                     {Node("arrow", At(0, 0, 100, 50),
                           {{{"type", "Image"}, {"mirrorInRtl", mirrorInRtl}}})}));
        // The texture is set directly, with no sprite file, and before the frames that draw it.
        ui.Find("page/arrow").GetComponent<Image>()->SetTexture(picture.get());
        ui.Frames();
    }
};

TEST_F(MirrorDrawTest, AMirroredPictureFlipsOnlyInRightToLeft) {
    const Color red{255, 0, 0, 255};
    const Color blue{0, 0, 255, 255};
    struct Case {
        const char* name;
        bool rightToLeft;
        bool mirrorInRtl;
        Color left;  // at the left end of where the picture lands
        Color right;
        float x;  // the picture's left edge
    } cases[] = {
        {"left to right, mirrored picture", false, true, red, blue, 0},
        {"right to left, plain picture", true, false, red, blue, 440},
        {"right to left, mirrored picture", true, true, blue, red, 440},
    };
    for (const auto& c : cases) {
        ui.ui->SetDirection(DirectionOf(c.rightToLeft));
        Draw(c.mirrorInRtl);
        // Samples lie 10 pixels inside either end, far from the colour change at 50, and at half
        // the height. For a picture at 540 - 100 = 440 they are x 450 and x 530.
        EXPECT_EQ(canvas.PixelAt(static_cast<int>(c.x) + 10, 25), c.left) << c.name;
        EXPECT_EQ(canvas.PixelAt(static_cast<int>(c.x) + 90, 25), c.right) << c.name;
        ui.Find("page").DestroyImmediate();
    }
}

}  // namespace
}  // namespace engine
