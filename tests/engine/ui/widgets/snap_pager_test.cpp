#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_direction.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/transition_effect.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;
using Events = std::vector<std::pair<int, int>>;

// Keeps the last value each panel's graphic was given.
class RecordingEffect : public TransitionEffect {
  public:
    static inline std::map<const Graphic*, float>* values = nullptr;
    void Apply(Graphic& graphic, float value) override {
        if (values != nullptr)
            (*values)[&graphic] = value;
    }
};

nlohmann::json Panel(const std::string& name, bool withGraphic = true) {
    nlohmann::json comps = nlohmann::json::array();
    if (withGraphic)
        comps.push_back({{"type", "Image"}});
    comps.push_back({{"type", "RecordingEffect"},
                     {"minDisplacement", -540},
                     {"maxDisplacement", 540},
                     {"minValue", 0.2},
                     {"maxValue", 1.0},
                     {"curve", {{0, 0}, {0.5, 1}, {1, 0}}}});
    return Node(name, {{"stretch", true}, {"offsetMin", {20, 0}}, {"offsetMax", {20, 0}}}, comps);
}

// A 540-wide pager at y 200 with panels p0..p3 (p3 without a graphic), and a hidden holder to
// build loose instances under.
struct PagerScene : test::UiHarness {
    SnapPager* pager = nullptr;
    Events events;
    std::map<const Graphic*, float> values;

    // In `direction`; `contentKeepsOrder` authors the content with `keepLeftToRight`.
    explicit PagerScene(LayoutDirection direction = LayoutDirection::LeftToRight,
                        bool contentKeepsOrder = false) {
        registry.Register<RecordingEffect>("RecordingEffect").Base<TransitionEffect>();
        RecordingEffect::values = &values;
        ui->SetDirection(direction);
        nlohmann::json content = Node("Content", test::Stretch(), nlohmann::json::array(),
                                      {Panel("p0"), Panel("p1"), Panel("p2"), Panel("p3", false)});
        content["rect"]["keepLeftToRight"] = contentKeepsOrder;
        nlohmann::json pagerNode =
            Node("scrollSnap", At(0, 200, 540, 400),
                 {{{"type", "Image"}}, {{"type", "SnapPager"}, {"snapDuration", 0.25}}}, {content});
        nlohmann::json holder = Node("holder", At(0, 0, 10, 10));
        holder["active"] = false;
        Make(Node("page", test::Stretch(), nlohmann::json::array(), {pagerNode, holder}));
        pager = Find("page/scrollSnap").GetComponent<SnapPager>();
        pager->onPanelCentered.Add([this](int now, int before) {
            events.emplace_back(now, before);
            // Reported only once the panel is nearer the centre than a tenth of the width.
            EXPECT_LT(std::fabs(pager->Position() - static_cast<float>(now)) * 540.0f, 54.0f);
        });
        Frames();
    }
    ~PagerScene() override { RecordingEffect::values = nullptr; }

    void Settle() {
        FramesUntil([&] { return !pager->IsMoving(); });
        Frames(2);
    }
    // A drag across the pager by `dx` in `steps` frames.
    void Swipe(float dx, int steps) {
        Drag({270 - dx * 0.5f, 400}, {270 + dx * 0.5f, 400}, steps);
        Settle();
    }
    SceneObject& Content() { return *pager->Content(); }
    float ValueOf(const std::string& panel) {
        return values[Find("page/scrollSnap/Content/" + panel).GetComponent<Graphic>()];
    }
};

struct SnapPagerTest : ::testing::Test, PagerScene {};

struct PagerMove {
    const char* name;
    std::function<void(PagerScene&)> act;
    Events events;
    int restsOn;
    int panels;
};

TEST_F(SnapPagerTest, ReportsEachNewCentredPanelOnceWhateverMovedThePager) {
    const PagerMove moves[] = {
        {"go to 1", [](PagerScene& t) { t.pager->GoToPanel(1); }, {{1, 0}}, 1, 4},
        {"go to the reported panel", [](PagerScene& t) { t.pager->GoToPanel(1); }, {}, 1, 4},
        {"slow swipe past half a panel", [](PagerScene& t) { t.Swipe(-300, 30); }, {{2, 1}}, 2, 4},
        {"slow short drag snaps back", [](PagerScene& t) { t.Swipe(-100, 60); }, {}, 2, 4},
        {"fast short flick goes one panel", [](PagerScene& t) { t.Swipe(-60, 1); }, {{3, 2}}, 3, 4},
        {"flick past the last panel", [](PagerScene& t) { t.Swipe(-60, 1); }, {}, 3, 4},
        {"remove the last panel while on it",
         [](PagerScene& t) {
             t.pager->RemoveLastPanel();
             EXPECT_EQ(t.Content().ChildCount(), 3u);  // at once
         },
         {{2, 3}},
         2,
         3},
        {"add a loose instance as a panel",
         [](PagerScene& t) {
             SceneObject& made = t.scene->Instantiate(
                 *SceneTemplate::FromJson("panel.json", Panel("p4")), t.Find("page/holder"));
             t.pager->AddPanel(made);
             EXPECT_EQ(made.Parent(), &t.Content());
             EXPECT_TRUE(made.ActiveInHierarchy());
         },
         {},
         2,
         4},
        {"go to a panel that does not exist",
         [](PagerScene& t) { t.pager->GoToPanel(9); },
         {},
         2,
         4},
        {"fast flick to the right goes back one",
         [](PagerScene& t) { t.Swipe(60, 1); },
         {{1, 2}},
         1,
         4},
    };
    EXPECT_EQ(pager->CurrentPanel(), 0);
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        events.clear();
        m.act(*this);
        Settle();
        EXPECT_EQ(events, m.events);
        EXPECT_EQ(pager->CurrentPanel(), m.restsOn);
        EXPECT_EQ(pager->CenteredPanel(), m.restsOn);
        EXPECT_EQ(pager->PanelCount(), m.panels);
    }
}

// In a right-to-left UI the panels run from the right: the next one waits on the left and a
// swipe to the right brings it in. A content kept left to right (a gallery) keeps its order, and
// a swipe to the left shows the next panel there, as in a left-to-right UI.
TEST(SnapPagerDirectionTest, RightToLeftRunsThePanelsFromTheRightUnlessTheContentKeepsItsOrder) {
    struct Case {
        const char* name;
        LayoutDirection direction;
        bool contentKeepsOrder;
        float secondPanelX;  // where panel 1 waits while panel 0 is centred
        float towardsNext;   // the sign of a swipe that shows the next panel
    } cases[] = {
        {"left to right", LayoutDirection::LeftToRight, false, 560, -1},
        {"right to left", LayoutDirection::RightToLeft, false, -520, 1},
        {"right to left, content kept in order", LayoutDirection::RightToLeft, true, 560, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagerScene t(c.direction, c.contentKeepsOrder);
        EXPECT_EQ(RectLayout::WorldRect(t.Find("page/scrollSnap/Content/p0")).x, 20.0f);
        EXPECT_EQ(RectLayout::WorldRect(t.Find("page/scrollSnap/Content/p1")).x, c.secondPanelX);
        t.Swipe(300 * c.towardsNext, 30);  // a slow drag past half a panel
        EXPECT_EQ(t.events, (Events{{1, 0}}));
        EXPECT_EQ(RectLayout::WorldRect(t.Find("page/scrollSnap/Content/p1")).x, 20.0f);
        t.Swipe(60 * c.towardsNext, 1);   // a flick on
        t.Swipe(-60 * c.towardsNext, 1);  // and one back
        EXPECT_EQ(t.events, (Events{{1, 0}, {2, 1}, {1, 2}}));
        t.Swipe(-300 * c.towardsNext, 30);
        EXPECT_EQ(t.pager->CenteredPanel(), 0);
    }
}

TEST_F(SnapPagerTest, GoToPanelEndsOnALaterFrame) {
    pager->GoToPanel(2);
    Frames();
    EXPECT_TRUE(pager->IsMoving());
    EXPECT_LT(pager->Position(), 1.0f);
    EXPECT_TRUE(events.empty());
    Settle();
    // Passing panel 1 on the way may report it; panel 2 is reported last, once.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), (std::pair<int, int>{2, events.size() == 1 ? 0 : 1}));
}

TEST_F(SnapPagerTest, PanelsKeepTheirNumbersWhenTheChildrenAreReordered) {
    SceneObject& first = Find("page/scrollSnap/Content/p0");
    first.SetSiblingIndex(Content().ChildCount() - 1);  // drawn on top of the others
    pager->GoToPanel(1);
    Settle();
    EXPECT_EQ(pager->Panel(0), &first);
    pager->GoToPanel(0);
    Settle();
    EXPECT_EQ(events, (Events{{1, 0}, {0, 1}}));
    // The panel is centred in the viewport, inset by its authored offsets.
    EXPECT_EQ(RectLayout::WorldRect(first), (Rect{20, 200, 500, 400}));
}

TEST_F(SnapPagerTest, TransitionEffectsGetTheDisplacementThroughRangesAndCurve) {
    Frames();
    EXPECT_FLOAT_EQ(ValueOf("p0"), 1.0f);  // centred: t 0.5, curve 1
    EXPECT_FLOAT_EQ(ValueOf("p1"), 0.2f);  // one panel right: t 1, curve 0
    EXPECT_FLOAT_EQ(ValueOf("p2"), 0.2f);  // clamped
    EXPECT_EQ(values.size(), 3u);          // p3 has no graphic
    // Held mid-drag a quarter panel to the left.
    Input().PointerDown({300, 400});
    Frames();
    for (int x = 290; x >= 165; x -= 5) {
        Input().PointerMove({static_cast<float>(x), 400});
        Frames();
    }
    EXPECT_FLOAT_EQ(pager->Position(), 0.25f);
    EXPECT_NEAR(ValueOf("p0"), 0.8f, 1e-5f);  // displacement -135: t 0.375, curve 0.75
    EXPECT_NEAR(ValueOf("p1"), 0.4f, 1e-5f);  // displacement 405: t 0.875, curve 0.25
    Input().PointerUp({165, 400});
    Settle();
    EXPECT_EQ(pager->CurrentPanel(), 0);
}

struct ForeignChange {
    const char* name;
    std::function<void(PagerScene&)> act;
    int panels;    // the pager's count afterwards
    int children;  // the content's
};

// Other code may change the content behind the pager's back. The pager must never touch a node
// that is gone, never list one twice, and "remove the last panel until the content is empty"
// must end, one child per call.
TEST(SnapPagerForeignChangeTest, NeverLeavesAStaleOrDoubledPanelAndRemovalEnds) {
    const ForeignChange cases[] = {
        {"a panel destroyed outright",
         [](PagerScene& t) { t.Find("page/scrollSnap/Content/p1").DestroyImmediate(); }, 3, 3},
        {"a panel added a second time",
         [](PagerScene& t) {
             SceneObject& p0 = t.Find("page/scrollSnap/Content/p0");
             t.pager->AddPanel(p0);
             EXPECT_EQ(t.pager->Panel(3), &p0);  // now the last panel
             EXPECT_EQ(t.Content().Child(3), &p0);
         },
         4, 4},
        {"a child moved under the content without AddPanel",
         [](PagerScene& t) {
             SceneObject& loose = t.scene->Instantiate(
                 *SceneTemplate::FromJson("loose.json", Panel("loose")), t.Find("page/holder"));
             loose.SetParent(t.Content());
         },
         4, 5},
        {"the pager's own page offered as a panel",
         [](PagerScene& t) {
             log::CapturingSink sink;
             t.pager->AddPanel(t.Find("page"));
             EXPECT_TRUE(sink.Has(log::Level::Error,
                                  "SnapPager: 'page' cannot become a panel of its own pager"));
             EXPECT_EQ(t.Find("page").Parent(), &t.scene->Root());
         },
         4, 4},
        {"a centred-panel listener that removes the panel just centred",
         [](PagerScene& t) {
             t.pager->onPanelCentered.Add([&t](int now, int) {
                 if (now == 3)
                     t.pager->RemoveLastPanel();
             });
             t.pager->GoToPanel(3);
             t.Settle();  // effects ran after the removal, on the panels left
         },
         3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagerScene t;
        c.act(t);
        t.Frames(2);
        EXPECT_EQ(t.pager->PanelCount(), c.panels);
        EXPECT_EQ(static_cast<int>(t.Content().ChildCount()), c.children);
        for (int i = 0; i < c.panels; ++i)
            EXPECT_EQ(t.pager->Panel(i)->Parent(), &t.Content());
        // The description page's cleaning loop.
        for (int left = c.children; left > 0; --left) {
            t.pager->RemoveLastPanel();
            ASSERT_EQ(static_cast<int>(t.Content().ChildCount()), left - 1);
        }
        EXPECT_EQ(t.pager->PanelCount(), 0);
        t.Frames(2);
    }
}

TEST_F(SnapPagerTest, AListenerThatDestroysThePagersPageEndsTheFrameSafely) {
    pager->onPanelCentered.Add([this](int, int) { Find("page").DestroyImmediate(); });
    pager->GoToPanel(1);
    Frames(30);
    EXPECT_EQ(scene->Find("page"), nullptr);
    EXPECT_EQ(events, (Events{{1, 0}}));
}

struct NestedDrag {
    const char* name;
    Point from;
    Point to;
    int pagerRestsOn;
    float scrolled;
};

// The description page's layout: a screenshot pager inside a vertical scroll view's content.
TEST(SnapPagerInScrollViewTest, HorizontalSwipesPageAndVerticalDragsScroll) {
    const NestedDrag cases[] = {
        {"horizontal swipe on a screenshot", {400, 350}, {100, 350}, 1, 0},
        {"vertical drag on a screenshot", {270, 350}, {270, 150}, 0, 200},
        {"vertical drag below the pager", {270, 650}, {270, 450}, 0, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::UiHarness h;
        nlohmann::json shot = Node("shot", test::Stretch(), {{{"type", "Image"}}});
        nlohmann::json pagerNode =
            Node("scrollSnap", At(0, 100, 540, 300), {{{"type", "SnapPager"}}},
                 {Node("Content", test::Stretch(), nlohmann::json::array(), {shot, shot, shot})});
        h.Make(Node("contentScroll", At(0, 100, 540, 600),
                    {{{"type", "Image"}}, {{"type", "ScrollView"}, {"inertia", false}}},
                    {Node("content", At(0, 0, 540, 1400), nlohmann::json::array(), {pagerNode})}));
        h.Frames();
        auto* pager = h.Find("contentScroll/content/scrollSnap").GetComponent<SnapPager>();
        auto* scroll = h.Find("contentScroll").GetComponent<ScrollView>();
        h.Drag(c.from, c.to, 10);
        h.FramesUntil([&] { return !pager->IsMoving(); });
        EXPECT_EQ(pager->CurrentPanel(), c.pagerRestsOn);
        EXPECT_FLOAT_EQ(scroll->ScrollAmount(), c.scrolled);
    }
}

TEST(TransitionCurveTest, InterpolatesBetweenKeysAndHoldsTheEnds) {
    const Curve curve({{0.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.5f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0.3f);
}

}  // namespace
}  // namespace engine
