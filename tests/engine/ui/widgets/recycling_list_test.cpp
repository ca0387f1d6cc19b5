#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;

// A 600-high viewport at y 100 over a content column: a 50-high header, then the list. A row is a
// column holding one block whose height the binder sets (100 unless a test says otherwise), so a
// row's preferred height is that block's.
struct RecyclingListTest : test::UiFixture {
    RecyclingList* list = nullptr;
    ScrollView* view = nullptr;
    std::map<int, float> heights;  // block heights by index
    int binds = 0;

    void Build(int count, float spacing = 10.0f) {
        nlohmann::json column = {{"type", "VerticalLayoutGroup"},
                                 {"controlChildWidth", true},
                                 {"controlChildHeight", true}};
        Make(Node(
            "page", test::Stretch(), nlohmann::json::array(),
            {Node("list", At(0, 100, 540, 600), {{{"type", "Image"}}, {{"type", "ScrollView"}}},
                  {Node("content",
                        {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0.5, 0}}},
                        {column, {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}},
                        {Node("header", At(0, 0, 0, 50)), Node("rows", At(0, 0, 0, 0),
                                                               {{{"type", "RecyclingList"},
                                                                 {"scrollView", "list"},
                                                                 {"spacing", spacing}}})})})}));
        view = Find("page/list").GetComponent<ScrollView>();
        list = Find("page/list/content/rows").GetComponent<RecyclingList>();
        list->rowTemplate = SceneTemplate::FromJson(
            "row.json", Node("row", At(0, 0, 0, 0), {column}, {Node("block", At(0, 0, 0, 100))}));
        list->SetBinder([this](int index, SceneObject& row) {
            ++binds;
            row.SetName("row_" + std::to_string(index));
            const auto h = heights.find(index);
            row.Find("block")->Rect().size.y = h != heights.end() ? h->second : 100.0f;
        });
        list->SetRowCount(count);
        Frames(2);
    }

    float Top(const SceneObject& node) { return RectLayout::WorldRect(node).y; }

    // Every entry whose place crosses the viewport has a row there, named after it, at its place.
    void ExpectViewportCovered() {
        const Rect viewport = RectLayout::WorldRect(Find("page/list"));
        const float listTop = Top(Find("page/list/content/rows"));
        for (int i = 0; i < list->RowCount(); ++i) {
            const float top = listTop + static_cast<float>(i) * list->RowPitch();
            if (top >= viewport.Bottom() || top + list->RowPitch() <= viewport.y)
                continue;
            SceneObject* row = list->RowAt(i);
            ASSERT_NE(row, nullptr) << "entry " << i << " crosses the viewport but has no row";
            EXPECT_EQ(row->Name(), "row_" + std::to_string(i));
            EXPECT_TRUE(row->ActiveInHierarchy());
            EXPECT_FLOAT_EQ(Top(*row), top) << "entry " << i;
        }
    }
};

// A thousand entries build as many rows as twenty: those that fit the viewport and one more at
// each side; scrolled end to end, the same rows are reused and always cover the viewport.
TEST_F(RecyclingListTest, BuildsOnlyTheRowsNearTheViewportAndReusesThemToTheEnd) {
    Build(20);
    const int forTwenty = list->BuiltRowCount();
    list->SetRowCount(1000);
    Frames(1);
    EXPECT_EQ(list->BuiltRowCount(), forTwenty);
    // Before the first layout the list guesses that its viewport is the screen (1200 high):
    // a screenful of rows, one cut, one more at each side.
    EXPECT_LE(forTwenty, 1200 / 110 + 1 + 2);
    // The content is as tall as the header and all the rows: the layout group sizes the list.
    EXPECT_FLOAT_EQ(RectLayout::WorldRect(Find("page/list/content")).h, 50.0f + 1000 * 110 - 10);
    ExpectViewportCovered();

    for (float to = 1.0f; to >= 0.0f; to -= 0.05f) {
        view->SetVerticalNormalizedPosition(to);
        Frames(1);
        ExpectViewportCovered();
    }
    view->SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    ExpectViewportCovered();
    EXPECT_NE(list->RowAt(999), nullptr);
    EXPECT_EQ(list->RowAt(0), nullptr);
    EXPECT_EQ(list->BuiltRowCount(), forTwenty);

    // Dragged back by hand, the rows follow the finger frame by frame.
    Drag({270, 200}, {270, 600}, 8);
    ExpectViewportCovered();
}

// A shorter list releases the rows past its end (inactive, so no script or tap finds them under
// an old name), keeps the scroll within its new length, and binds the rows it keeps again.
TEST_F(RecyclingListTest, AShorterCountParksTheRowsPastItsEndAndRebindsTheRest) {
    Build(50);
    view->SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    binds = 0;
    list->SetRowCount(3);
    Frames(2);
    EXPECT_GT(binds, 0);
    EXPECT_EQ(list->BoundIndices(), (std::vector<int>{0, 1, 2}));
    ExpectViewportCovered();
    for (const auto& child : Find("page/list/content/rows").Children()) {
        if (child->ActiveSelf())
            EXPECT_EQ(child->Name().rfind("row_", 0), 0u);
        else
            EXPECT_EQ(child->Name(), "spareRow");
    }
    EXPECT_EQ(Top(Find("page/list/content")), 100.0f);  // nothing to scroll: back at the top

    // Told while hidden (a search changed the entries behind the rows), the list binds its rows
    // when it is shown again.
    Find("page").SetActive(false);
    Frames(1);
    list->SetBinder(
        [](int index, SceneObject& row) { row.SetName("other_" + std::to_string(index)); });
    list->SetRowCount(2);
    Find("page").SetActive(true);
    Frames(1);
    EXPECT_EQ(list->BoundIndices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(list->RowAt(1)->Name(), "other_1");

    list->SetRowCount(0);
    Frames(1);
    EXPECT_TRUE(list->BoundIndices().empty());
    EXPECT_FLOAT_EQ(Find("page/list/content/rows").Rect().size.y, 0.0f);
}

// A jump far down builds nothing new: the rows move there, and the entry's row exists at once.
TEST_F(RecyclingListTest, ScrollToRowBringsAFarEntryToTheTop) {
    Build(1000);
    const int built = list->BuiltRowCount();
    list->ScrollToRow(700);
    ASSERT_NE(list->RowAt(700), nullptr);
    EXPECT_EQ(list->RowAt(700)->Name(), "row_700");
    Frames(1);
    EXPECT_FLOAT_EQ(Top(*list->RowAt(700)), 100.0f);
    ExpectViewportCovered();
    EXPECT_EQ(list->BuiltRowCount(), built);
}

// Rows share one height, the tallest bound so far; a taller entry scrolled into view moves the
// rows below it down, and the viewport stays covered.
TEST_F(RecyclingListTest, RowsTakeTheTallestHeightBoundSoFar) {
    heights[20] = 180.0f;
    Build(30, 0.0f);
    EXPECT_FLOAT_EQ(list->RowPitch(), 100.0f);
    view->SetScrollAmount(1600.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(list->RowPitch(), 180.0f);
    ExpectViewportCovered();
    for (int i : list->BoundIndices())
        EXPECT_FLOAT_EQ(RectLayout::WorldRect(*list->RowAt(i)).h, 180.0f) << "entry " << i;

    // Shown again after its rows changed while hidden (their texts in another language), the
    // list measures them afresh: the rows shrink to what they hold now.
    Find("page").SetActive(false);
    Frames(1);
    for (int i : list->BoundIndices())
        list->RowAt(i)->Find("block")->Rect().size.y = 120.0f;
    heights.clear();
    Find("page").SetActive(true);
    Frames(2);
    EXPECT_FLOAT_EQ(list->RowPitch(), 120.0f);
    ExpectViewportCovered();
}

}  // namespace
}  // namespace engine
