#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;

// A 600-high viewport at y 100 whose content is `contentHeight` high.
struct ScrollViewTest : test::UiFixture {
    ScrollView* view = nullptr;

    void Build(float contentHeight, bool inertia = false) {
        nlohmann::json list =
            Node("list", At(0, 100, 540, 600),
                 {{{"type", "Image"}}, {{"type", "ScrollView"}, {"inertia", inertia}}},
                 {Node("content", {{"anchorMin", {0, 0}},
                                   {"anchorMax", {1, 0}},
                                   {"pivot", {0.5, 0}},
                                   {"size", {0, contentHeight}}})});
        Make(Node("page", test::Stretch(), nlohmann::json::array(), {list}));
        view = Find("page/list").GetComponent<ScrollView>();
        Frames();
    }
    float ContentTop() { return RectLayout::WorldRect(Find("page/list/content")).y; }
};

TEST_F(ScrollViewTest, NormalisedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    Build(1400);
    EXPECT_EQ(view->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(ContentTop(), 100.0f);
    view->SetVerticalNormalizedPosition(0.0f);
    Frames();
    EXPECT_EQ(ContentTop(), 100.0f - 800.0f);  // content bottom at the viewport's bottom (700)
    EXPECT_EQ(view->VerticalNormalizedPosition(), 0.0f);
    view->SetNormalizedPosition({0, 0.25f});
    EXPECT_EQ(view->VerticalNormalizedPosition(), 0.25f);  // read back before the layout
    Frames();
    EXPECT_EQ(ContentTop(), 100.0f - 600.0f);
    // Dragging 200 down (towards the top) moves the content down by the same amount.
    Drag({270, 300}, {270, 500}, 4);
    EXPECT_EQ(ContentTop(), 100.0f - 400.0f);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.5f);
    // The wheel, turned away from the user, scrolls towards the top; never past it.
    Input().Wheel({270, 300}, 100.0f);
    Frames();
    EXPECT_EQ(view->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(ContentTop(), 100.0f);
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewportStaysAtTheTop) {
    Build(300);
    view->SetVerticalNormalizedPosition(0.0f);
    Frames();
    EXPECT_EQ(ContentTop(), 100.0f);
    EXPECT_EQ(view->VerticalNormalizedPosition(), 1.0f);
    Drag({270, 300}, {270, 100}, 4);
    EXPECT_EQ(ContentTop(), 100.0f);
}

TEST(ScrollViewLayoutTest, ACentredCardStaysCentredUntilItIsTallerThanTheViewport) {
    // A popup's card, centred in a viewport of 600 at y 100 (its centre at 400).
    for (float cardHeight : {300.0f, 900.0f}) {
        SCOPED_TRACE(cardHeight);
        nlohmann::json card = Node("card",
                                   {{"anchorMin", {0, 0.5}},
                                    {"anchorMax", {1, 0.5}},
                                    {"pivot", {0.5, 0.5}},
                                    {"size", {0, cardHeight}}},
                                   {{{"type", "Image"}}});
        test::UiHarness h;
        h.Make(Node("page", test::Stretch(), nlohmann::json::array(),
                    {Node("popup", At(0, 100, 540, 600),
                          {{{"type", "ScrollView"}, {"inertia", false}}}, {card})}));
        h.Frames();
        const float top = RectLayout::WorldRect(h.Find("page/popup/card")).y;
        if (cardHeight < 600.0f) {
            EXPECT_EQ(top, 400.0f - cardHeight / 2);
            continue;
        }
        // Too tall: its top starts at the viewport's top and the rest scrolls into view.
        EXPECT_EQ(top, 100.0f);
        h.Drag({270, 500}, {270, 300}, 4);
        EXPECT_EQ(RectLayout::WorldRect(h.Find("page/popup/card")).y, -100.0f);
    }
}

TEST_F(ScrollViewTest, AFlickGlidesOnWithInertiaAndStopsAtTheEnd) {
    Build(5000, true);
    Drag({270, 600}, {270, 300}, 1);  // fast: 300 units in one frame
    const float released = view->ScrollAmount();
    Frames(10);
    EXPECT_GT(view->ScrollAmount(), released);
    FramesUntil([&] { return view->Velocity() == 0.0f; });
    EXPECT_LE(view->ScrollAmount(), 4400.0f);
}

}  // namespace
}  // namespace engine
