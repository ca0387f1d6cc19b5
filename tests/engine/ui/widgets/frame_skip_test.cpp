// Frames on demand: a frame in which nothing changed lays out and draws nothing and keeps the
// last picture; each kind of change brings exactly the frames it needs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/draw/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;

nlohmann::json Fill(const char* colour) {
    return {{"type", "Image"}, {"color", colour}};
}

// A page with a box, a label, a toggle with its check mark, a hidden node, a scroll list taller
// than its viewport and a two-panel pager.
nlohmann::json PageJson() {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < 20; ++i)
        rows.push_back(
            Node("row" + std::to_string(i), At(0, i * 50.0f, 200, 40), {Fill("#334455")}));
    return Node("page", test::Stretch(), {Fill("#102030")},
                {Node("box", At(10, 10, 100, 100), {Fill("#ff0000")}),
                 Node("label", At(10, 120, 200, 40), {{{"type", "Text"}, {"text", "hello"}}}),
                 Node("toggle", At(10, 170, 60, 60), {Fill("#808080"), {{"type", "Toggle"}}},
                      {Node("check", At(10, 10, 40, 40), {Fill("#00ff00")})}),
                 Node("hidden", At(300, 10, 50, 50), {Fill("#0000ff")}),
                 Node("list", At(300, 100, 200, 300), {Fill("#000000"), {{"type", "ScrollView"}}},
                      {Node("content", At(0, 0, 200, 1000), nlohmann::json::array(), rows)}),
                 Node("pager", At(0, 600, 540, 300),
                      {Fill("#222222"), {{"type", "SnapPager"}, {"snapDuration", 0.25}}},
                      {Node("Content", test::Stretch(), nlohmann::json::array(),
                            {Node("p0", test::Stretch(), {Fill("#aa0000")}),
                             Node("p1", test::Stretch(), {Fill("#00aa00")})})})});
}

struct FrameSkipScene {
    Canvas canvas;  // 540 x 1200 output: one pixel per reference unit
    test::UiHarness ui{&canvas};

    FrameSkipScene() {
        ui.Make(PageJson());
        auto* toggle = ui.Find("page/toggle").GetComponent<Toggle>();
        toggle->checkmark = ui.Find("page/toggle/check").GetComponent<Image>();
        Settle();
        // Laid out once, then hidden.
        Find("hidden").SetActive(false);
        Settle();
    }

    // Runs frames until one draws nothing; fails if the UI never comes to rest.
    void Settle() {
        for (int i = 0; i < 120; ++i) {
            ui.Frames();
            if (!ui.ui->FrameDrawn())
                return;
        }
        ADD_FAILURE() << "the UI kept drawing for 120 frames";
    }
    SceneObject& Find(const std::string& path) { return ui.Find("page/" + path); }
    template <class T>
    T& Get(const std::string& path) {
        return *Find(path).GetComponent<T>();
    }
};

struct FrameSkipTest : ::testing::Test, FrameSkipScene {};

TEST_F(FrameSkipTest, AFrameWithoutChangeKeepsTheLastPictureAndDrawsNothing) {
    // A mark painted straight onto the canvas survives idle frames: nothing repaints over it.
    canvas.FillRect(Rect{200, 50, 10, 10}, Color{1, 2, 3, 255});
    ui.Frames(3);
    EXPECT_FALSE(ui.ui->FrameDrawn());
    EXPECT_EQ(canvas.PixelAt(205, 55), (Color{1, 2, 3, 255}));
    Get<Image>("box").SetColor(Color{0, 0, 255, 255});
    ui.Frames();
    EXPECT_TRUE(ui.ui->FrameDrawn());
    EXPECT_EQ(canvas.PixelAt(205, 55), (Color{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(canvas.PixelAt(50, 50), (Color{0, 0, 255, 255}));
}

struct ChangeCase {
    const char* name;
    std::function<void(FrameSkipScene&)> change;
};

TEST_F(FrameSkipTest, EachKindOfChangeLaysOutAndDrawsTheNextFrame) {
    const ChangeCase cases[] = {
        {"rectangle field", [](FrameSkipScene& t) { t.Find("box").Rect().position.x = 30; }},
        {"colour", [](FrameSkipScene& t) { t.Get<Image>("box").SetColor(Color::White()); }},
        {"tint",
         [](FrameSkipScene& t) {
             t.Get<Image>("box").SetTint(Color{9, 9, 9, 255});
         }},
        {"shown", [](FrameSkipScene& t) { t.Get<Image>("box").SetShown(false); }},
        {"sprite", [](FrameSkipScene& t) { t.Get<Image>("box").SetTexture(nullptr); }},
        {"text", [](FrameSkipScene& t) { t.Get<Text>("label").SetText("bye"); }},
        {"toggle", [](FrameSkipScene& t) { t.Get<Toggle>("toggle").SetIsOnWithoutNotify(true); }},
        {"scroll position",
         [](FrameSkipScene& t) { t.Get<ScrollView>("list").SetVerticalNormalizedPosition(0.0f); }},
        {"pager panel", [](FrameSkipScene& t) { t.Get<SnapPager>("pager").GoToPanel(1); }},
        {"active flag", [](FrameSkipScene& t) { t.Find("hidden").SetActive(true); }},
        {"child added", [](FrameSkipScene& t) { t.Find("box").CreateChild("extra"); }},
        {"child destroyed",
         [](FrameSkipScene& t) { t.Find("list/content/row3").DestroyImmediate(); }},
        {"sibling order", [](FrameSkipScene& t) { t.Find("box").SetSiblingIndex(3); }},
        {"component added", [](FrameSkipScene& t) { t.Find("box").AddComponent<Text>(); }},
        {"background",
         [](FrameSkipScene& t) {
             t.ui.ui->SetBackground(Color{5, 5, 5, 255});
         }},
        {"safe area",
         [](FrameSkipScene& t) {
             t.ui.ui->Scaler().SetSafeAreaInsets(Insets{0, 40, 0, 0});
         }},
        {"layout direction",
         [](FrameSkipScene& t) { t.ui.ui->SetDirection(LayoutDirection::RightToLeft); }},
        {"window size",
         [](FrameSkipScene& t) {
             t.canvas.Resize(PixelSize{270, 600});
         }},
        {"tap",
         [](FrameSkipScene& t) {
             t.ui.Input().PointerDown(Point{5, 300});
         }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameSkipScene t;
        c.change(t);
        t.ui.Frames();
        EXPECT_TRUE(t.ui.ui->FrameDrawn());
        t.Settle();
    }
}

// Each scene counts its own changes: a change in one leaves the UI of another idle.
TEST(FrameSkipScenesTest, AChangeInOneSceneLeavesAnotherScenesFrameIdle) {
    FrameSkipScene changed;
    FrameSkipScene other;
    changed.Get<Image>("box").SetColor(Color::White());
    changed.Find("hidden").SetActive(true);
    changed.ui.Frames();
    other.ui.Frames();
    EXPECT_TRUE(changed.ui.ui->FrameDrawn());
    EXPECT_FALSE(other.ui.ui->FrameDrawn());
}

TEST_F(FrameSkipTest, WritesOfTheSameValueLeaveTheFrameIdle) {
    Get<Image>("box").SetColor(Color{255, 0, 0, 255});
    Get<Image>("box").SetShown(true);
    Get<Text>("label").SetText("hello");
    Get<Toggle>("toggle").SetIsOn(false);
    Find("box").SetActive(true);
    Find("box").Rect().position.x = 10;
    Get<SnapPager>("pager").GoToPanel(0);
    ui.Input().PointerMove(Point{5, 5});  // a hover
    ui.Frames();
    EXPECT_FALSE(ui.ui->FrameDrawn());
}

TEST_F(FrameSkipTest, AGlideDrawsEveryFrameUntilItRestsThenStops) {
    // A glide and a pager move go on drawing frame after frame until they come to rest, and the
    // rest position is what the last drawn frame shows.
    auto& list = Get<ScrollView>("list");
    ui.Drag(Point{400, 350}, Point{400, 150}, 2);
    int drawn = 0;
    for (int i = 0; i < 300 && (list.IsMoving() || ui.ui->FrameDrawn()); ++i) {
        ui.Frames();
        drawn += ui.ui->FrameDrawn() ? 1 : 0;
    }
    EXPECT_GT(drawn, 2);
    EXPECT_FALSE(list.IsMoving());
    const float shift = list.ScrollAmount();
    ui.Frames();
    EXPECT_FALSE(ui.ui->FrameDrawn());
    EXPECT_EQ(RectLayout::WorldRect(Find("list/content")).y, 100.0f - shift);
}

TEST_F(FrameSkipTest, WhatAPagerListenerChangesAfterLayoutIsLaidOutInTheNextFrame) {
    SceneObject& box = Find("box");
    Get<SnapPager>("pager").onPanelCentered.Add([&box](int, int) {
        box.Rect().position.x = 200;
        box.SetActive(false);
        box.SetActive(true);
    });
    Get<SnapPager>("pager").GoToPanel(1);
    Settle();
    EXPECT_EQ(RectLayout::WorldRect(box).x, 200.0f);
    EXPECT_EQ(canvas.PixelAt(250, 50), (Color{255, 0, 0, 255}));
}

TEST_F(FrameSkipTest, AFullScreenGraphicThatLetsTheBackgroundThroughStillGetsIt) {
    // The page's own graphic is made see-through: the background must be painted beneath it.
    ui.ui->SetBackground(Color{0, 0, 255, 255});
    ui.Find("page").GetComponent<Image>()->SetColor(Color{255, 0, 0, 128});
    ui.Frames();
    const Color mixed = canvas.PixelAt(270, 1100);
    EXPECT_GT(mixed.r, 100);
    EXPECT_GT(mixed.b, 100);
    ui.Find("page").GetComponent<Image>()->SetColor(Color{255, 0, 0, 255});
    ui.Frames();
    EXPECT_EQ(canvas.PixelAt(270, 1100), (Color{255, 0, 0, 255}));
}

TEST_F(FrameSkipTest, ChildrenOutsideTheirParentAreStillDrawnAndHit) {
    // The boxes of bounds that let drawing and hit-testing skip subtrees cover every descendant,
    // also one placed outside its parent's rectangle.
    SceneObject& outside = Find("box").CreateChild("outside");
    outside.Rect() = RectTransform{};
    outside.Rect().anchorMin = outside.Rect().anchorMax = {0, 0};
    outside.Rect().pivot = {0, 0};
    outside.Rect().position = {200, 400};
    outside.Rect().size = {40, 40};
    outside.AddComponent<Image>().SetColor(Color{0, 255, 255, 255});
    Settle();
    EXPECT_EQ(canvas.PixelAt(225, 425), (Color{0, 255, 255, 255}));
    EXPECT_EQ(ui.ui->Input().HitTest(Point{225, 425}), &outside);
    // A node shown after the last layout is hit where the old rectangles put it, as before.
    Find("hidden").SetActive(true);
    EXPECT_EQ(ui.ui->Input().HitTest(Point{320, 30}), &Find("hidden"));
}

TEST_F(FrameSkipTest, RowsScrolledOutOfTheViewportAreNeitherDrawnNorHit) {
    auto& list = Get<ScrollView>("list");
    list.SetVerticalNormalizedPosition(0.0f);  // to the bottom: the first rows leave the view
    Settle();
    const float shift = list.ScrollAmount();
    ASSERT_GT(shift, 100.0f);
    // Row 12 sits above the viewport, on screen: the page shows there and takes the hit.
    SceneObject& row = Find("list/content/row12");
    const Rect r = RectLayout::WorldRect(row);
    ASSERT_GE(r.y, 0.0f);
    ASSERT_LT(r.Bottom(), 100.0f);
    const Point inRow{r.x + 5, r.y + 5};
    EXPECT_EQ(ui.ui->Input().HitTest(inRow), &ui.Find("page"));
    EXPECT_EQ(canvas.PixelAt(static_cast<int>(inRow.x), static_cast<int>(inRow.y)),
              (Color{0x10, 0x20, 0x30, 255}));
    SceneObject& last = Find("list/content/row19");
    EXPECT_EQ(ui.ui->Input().HitTest(test::UiHarness::Centre(last)), &last);
}

}  // namespace
}  // namespace engine
