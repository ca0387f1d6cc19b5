#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/box_collider.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_layout.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;

struct PlaceCase {
    const char* name;
    RectTransform rect;
    Rect expected;
};

RectTransform Fixed(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform r;
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.position = position;
    r.size = size;
    return r;
}

RectTransform Stretched(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    RectTransform r;
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.offsetMin = offsetMin;
    r.offsetMax = offsetMax;
    return r;
}

TEST(RectLayoutTest, PlacesAnchorsPivotsAndStretchInTheParent) {
    const Rect parent{40, 100, 400, 800};
    RectTransform half = Stretched({0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform bar = Stretched({0, 1}, {1, 1}, {0, 0}, {0, 0});
    bar.size = {0, 80};  // ignored on the stretched axis
    RectTransform topBar;
    topBar.anchorMin = {0, 0};
    topBar.anchorMax = {1, 0};
    topBar.pivot = {0.5f, 0};
    topBar.position = {0, 10};
    topBar.size = {0, 60};
    const PlaceCase cases[] = {
        {"centred", Fixed({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}), {190, 475, 100, 50}},
        {"top-left pivot", Fixed({0, 0}, {0, 0}, {10, 20}, {100, 50}), {50, 120, 100, 50}},
        {"bottom-right pivot", Fixed({1, 1}, {1, 1}, {-10, -10}, {100, 50}), {330, 840, 100, 50}},
        {"centre pivot at top",
         Fixed({0.5f, 0}, {0.5f, 0}, {0, 30}, {200, 40}),
         {140, 130, 200, 40}},
        {"stretch with insets", Stretched({0, 0}, {1, 1}, {10, 20}, {30, 40}), {50, 120, 360, 740}},
        {"right half", half, {240, 100, 200, 800}},
        {"stretched across at the bottom, fixed height", bar, {40, 860, 400, 80}},
        {"stretched across, fixed height", topBar, {40, 110, 400, 60}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectLayout::Place(c.rect, parent), c.expected) << c.name;
    }
}

struct LayoutTest : test::UiFixture {};

struct SizeCase {
    const char* name;
    nlohmann::json rect;
    float width;
    float height;
    Rect expected;
};

// Inside a 400 x 300 parent at (100, 50): the size is set per axis whatever the anchors, and the
// pivot stays where it was.
TEST_F(LayoutTest, SettingASizeKeepsTheAnchorsAndThePivotsPlace) {
    const SizeCase cases[] = {
        {"fixed anchors, centre pivot",
         {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"size", {100, 100}}},
         456,
         256.5f,
         {300 - 228, 200 - 128.25f, 456, 256.5f}},
        {"fixed anchors, top-left pivot", At(10, 20, 30, 40), 60, 80, {110, 70, 60, 80}},
        {"stretched, centre pivot, inset 10 all round",
         {{"stretch", true}, {"offsetMin", {10, 10}}, {"offsetMax", {10, 10}}},
         200,
         100,
         {200, 150, 200, 100}},
        {"stretched, pivot at the left and bottom",
         {{"stretch", true}, {"pivot", {0, 1}}},
         150,
         100,
         {100, 250, 150, 100}},
        {"stretched across, fixed height",
         {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0.5, 0}}, {"size", {0, 40}}},
         100,
         10,
         {250, 50, 100, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::UiHarness h;
        h.Make(
            Node("parent", At(100, 50, 400, 300), nlohmann::json::array(), {Node("box", c.rect)}));
        h.Frames();
        SceneObject& box = h.Find("parent/box");
        RectLayout::SetSizeWithCurrentAnchors(box, LayoutAxis::Horizontal, c.width);
        RectLayout::SetSizeWithCurrentAnchors(box, LayoutAxis::Vertical, c.height);
        h.Frames();
        EXPECT_EQ(RectLayout::WorldRect(box), c.expected);
    }
}

TEST_F(LayoutTest, NestedNodesAndCornersFollowTheRootRectangle) {
    nlohmann::json child = Node("child", {{"anchorMin", {1, 1}},
                                          {"anchorMax", {1, 1}},
                                          {"pivot", {1, 1}},
                                          {"position", {-5, -5}},
                                          {"size", {20, 10}}});
    Make(Node("page", {{"stretch", true}, {"offsetMin", {10, 100}}, {"offsetMax", {10, 100}}},
              nlohmann::json::array(), {child}));
    Frames();
    EXPECT_EQ(RectLayout::WorldRect(Find("page")), (Rect{10, 100, 520, 1000}));
    EXPECT_EQ(RectLayout::WorldRect(Find("page/child")), (Rect{505, 1085, 20, 10}));
    const auto corners = RectLayout::WorldCorners(Find("page/child"));
    EXPECT_EQ(corners[0], (Point{505, 1095}));  // bottom-left
    EXPECT_EQ(corners[2], (Point{525, 1085}));  // top-right
}

TEST_F(LayoutTest, SafeAreaInsetsTheRootOrOnlyReportsIt) {
    Make(Node("page", test::Stretch()));
    CanvasScaler& scaler = ui->Scaler();
    scaler.SetSafeAreaInsets({0, 50, 0, 100});
    EXPECT_EQ(scaler.SafeAnchorMin(), (Vec2{0, 50.0f / 1200}));
    EXPECT_EQ(scaler.SafeAnchorMax(), (Vec2{1, 1100.0f / 1200}));
    Frames();
    EXPECT_EQ(RectLayout::WorldRect(Find("page")), (Rect{0, 0, 540, 1200}));
    scaler.SetPolicy(SafeAreaPolicy::InsetRoot);
    Frames();
    EXPECT_EQ(RectLayout::WorldRect(Find("page")), (Rect{0, 50, 540, 1050}));
    // A safe area given in output pixels of a window twice the reference size.
    scaler.SetSafeAreaPixels(Rect{0, 200, 1080, 2000}, ViewMapping::Fit({540, 1200}, 1080, 2400));
    EXPECT_EQ(scaler.SafeArea(), (Rect{0, 100, 540, 1000}));
}

TEST(CanvasScalerTest, TheScreenIs540WideAndAsTallAsItsShapeUpTo3To4) {
    struct Case {
        const char* name;
        PixelSize screen;
        Size reference;
        Rect content;
    };
    const std::vector<Case> cases{
        {"20:9", {1080, 2400}, {540, 1200}, {0, 0, 540, 1200}},
        {"16:9", {450, 800}, {540, 960}, {0, 0, 540, 960}},
        {"21:9", {360, 840}, {540, 1260}, {0, 0, 540, 1260}},
        {"3:4 tablet upright", {768, 1024}, {540, 720}, {0, 0, 540, 720}},
        // Wider than 3:4: 720 tall, the content a phone-wide column in the middle.
        {"tablet on its side", {1024, 768}, {960, 720}, {210, 0, 540, 720}},
        {"desktop window", {1280, 800}, {1152, 720}, {306, 0, 540, 720}},
        {"no size yet", {0, 0}, {540, 1200}, {0, 0, 540, 1200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScaler scaler(CanvasScaler::ReferenceFor(c.screen));
        EXPECT_EQ(scaler.ReferenceSize(), c.reference);
        EXPECT_EQ(scaler.ContentRect(), c.content);
        EXPECT_EQ(scaler.RootRect(), c.content);
    }
    // A notch on a wide screen: the safe anchors are fractions of the column.
    CanvasScaler wide(Size{960, 720});
    wide.SetSafeAreaInsets({0, 72, 0, 0});
    EXPECT_EQ(wide.SafeAnchorMin(), (Vec2{0, 0.1f}));
    EXPECT_EQ(wide.SafeAnchorMax(), (Vec2{1, 1}));
}

TEST_F(LayoutTest, OnAWideScreenTheRootFillsItAndItsChildrenKeepThePhoneColumn) {
    Make(Node("page", test::Stretch()));
    ui->Scaler().SetReferenceSize({960, 720});
    Frames();
    EXPECT_EQ(RectLayout::WorldRect(scene->Root()), (Rect{0, 0, 960, 720}));
    EXPECT_EQ(RectLayout::WorldRect(Find("page")), (Rect{210, 0, 540, 720}));
}

nlohmann::json Row(const char* name, float h) {
    return Node(name, At(0, 0, 100, h));
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenAndTheFitterSizesItOnlyWhileEnabled) {
    nlohmann::json list =
        Node("list", At(20, 30, 200, 10),
             {{{"type", "VerticalLayoutGroup"},
               {"padding", {{"left", 5}, {"right", 5}, {"top", 8}, {"bottom", 2}}},
               {"spacing", 10},
               {"childAlignment", "UpperCenter"},
               {"controlChildWidth", false}},
              {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}},
             {Row("a", 100), Row("b", 50), Row("c", 30)});
    Make(Node("page", test::Stretch(), nlohmann::json::array(), {list}));
    Frames();
    SceneObject& listNode = Find("page/list");
    EXPECT_EQ(RectLayout::WorldRect(listNode),
              (Rect{20, 30, 200, 8 + 100 + 10 + 50 + 10 + 30 + 2}));
    // Children are centred across and stacked along, after the top padding.
    EXPECT_EQ(RectLayout::WorldRect(Find("page/list/a")), (Rect{70, 38, 100, 100}));
    EXPECT_EQ(RectLayout::WorldRect(Find("page/list/b")), (Rect{70, 148, 100, 50}));
    EXPECT_EQ(RectLayout::WorldRect(Find("page/list/c")), (Rect{70, 208, 100, 30}));

    auto* fitter = listNode.GetComponent<ContentSizeFitter>();
    fitter->SetEnabled(false);
    Find("page/list/c").Rect().size.y = 130;
    Frames();
    EXPECT_EQ(RectLayout::WorldRect(listNode).h, 210);  // kept while off
    EXPECT_EQ(RectLayout::WorldRect(Find("page/list/c")).h, 130);
    fitter->SetEnabled(true);
    Frames();
    EXPECT_EQ(RectLayout::WorldRect(listNode).h, 310);  // applied at the next layout

    Find("page/list/b").SetActive(false);  // inactive children take no room
    Frames();
    EXPECT_EQ(RectLayout::WorldRect(listNode).h, 8 + 100 + 10 + 130 + 2);
}

// A menu in a room of `room` units: a hero picture of 200 that may shrink to 60, and two rows.
TEST(LayoutGroupTest, TheShrinkChildGivesUpHeightUntilTheGroupFitsItsParent) {
    struct Case {
        float room;
        float hero;  // its height after the layout
        float list;  // the group's fitted height
    };
    // Rows: 200 + 10 + 50 + 10 + 50 = 320 at full size.
    const std::vector<Case> cases{
        {400, 200, 320},  // room to spare: nothing shrinks
        {300, 180, 300},  // 20 short: the hero gives 20
        {150, 60, 180},   // shorter than the hero's minimum allows: the rest overflows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        test::UiHarness h;
        nlohmann::json list =
            Node("list", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0.5, 0}}},
                 {{{"type", "VerticalLayoutGroup"},
                   {"spacing", 10},
                   {"controlChildWidth", true},
                   {"shrinkChild", "list/hero"},
                   {"shrinkMinimum", 60}},
                  {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}},
                 {Row("hero", 200), Row("a", 50), Row("b", 50)});
        h.Make(Node("room", At(0, 0, 300, c.room), nlohmann::json::array(), {list}));
        h.Frames();
        EXPECT_EQ(RectLayout::WorldRect(h.Find("room/list/hero")).h, c.hero);
        EXPECT_EQ(RectLayout::WorldRect(h.Find("room/list")).h, c.list);
        EXPECT_EQ(RectLayout::WorldRect(h.Find("room/list/b")).Bottom(), c.list);
    }
}

// A child that ignores the layout is placed by its own anchors over the group's node (an
// overlay over a laid-out card), takes no room in it, and the group's control of sizes does not
// reach it.
TEST_F(LayoutTest, AChildIgnoringTheLayoutCoversTheGroupAndTakesNoRoom) {
    nlohmann::json overlay = Node("overlay", test::Stretch(), nlohmann::json::array());
    overlay["rect"]["ignoreLayout"] = true;
    nlohmann::json list =
        Node("list", At(20, 30, 200, 10),
             {{{"type", "VerticalLayoutGroup"},
               {"padding", {{"left", 5}, {"right", 5}, {"top", 8}, {"bottom", 2}}},
               {"spacing", 10},
               {"controlChildWidth", true},
               {"controlChildHeight", true}},
              {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}},
             {Row("a", 100), overlay, Row("b", 50)});
    Make(Node("page", test::Stretch(), nlohmann::json::array(), {list}));
    Frames();
    const Rect listRect = RectLayout::WorldRect(Find("page/list"));
    EXPECT_EQ(listRect, (Rect{20, 30, 200, 8 + 100 + 10 + 50 + 2}));
    EXPECT_EQ(RectLayout::WorldRect(Find("page/list/b")).y, 30 + 8 + 100 + 10);
    EXPECT_EQ(RectLayout::WorldRect(Find("page/list/overlay")), listRect);
}

TEST_F(LayoutTest, HorizontalGroupCanControlChildSizes) {
    nlohmann::json row = Node("row", At(0, 0, 300, 40),
                              {{{"type", "HorizontalLayoutGroup"},
                                {"spacing", 4},
                                {"childAlignment", "MiddleRight"},
                                {"controlChildHeight", true}}},
                              {Node("a", At(0, 0, 50, 10)), Node("b", At(0, 0, 70, 10))});
    Make(Node("page", test::Stretch(), nlohmann::json::array(), {row}));
    Frames();
    EXPECT_EQ(RectLayout::WorldRect(Find("page/row/a")), (Rect{176, 0, 50, 40}));
    EXPECT_EQ(RectLayout::WorldRect(Find("page/row/b")), (Rect{230, 0, 70, 40}));
}

TEST_F(LayoutTest, CollidersOverlapOnlyWhenTheyShareArea) {
    Make(Node("page", test::Stretch(), nlohmann::json::array(),
              {Node("a", At(0, 0, 100, 100), {{{"type", "BoxCollider"}}}),
               Node("touching", At(100, 0, 100, 100), {{{"type", "BoxCollider"}}}),
               Node("overlapping", At(99, 99, 10, 10), {{{"type", "BoxCollider"}}})}));
    Frames();
    auto* a = Find("page/a").GetComponent<BoxCollider>();
    EXPECT_FALSE(a->Overlaps(*Find("page/touching").GetComponent<BoxCollider>()));
    EXPECT_TRUE(a->Overlaps(*Find("page/overlapping").GetComponent<BoxCollider>()));
}

}  // namespace
}  // namespace engine
