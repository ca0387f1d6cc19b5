#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/log.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;

nlohmann::json ImageComp(bool raycastTarget = true) {
    return {{"type", "Image"}, {"color", "#336699"}, {"raycastTarget", raycastTarget}};
}

// A page with a button of 200 x 100 at (100, 100) under whatever `extra` adds over it.
struct ButtonPage : test::UiHarness {
    int clicks = 0;
    Button* button = nullptr;

    void Build(test::JsonList extra = {}) {
        test::JsonList children = {Node("okButton", At(100, 100, 200, 100),
                                        {ImageComp(), {{"type", "Button"}}},
                                        {Node("label", test::Stretch(), {ImageComp()})})};
        for (auto& e : extra)
            children.push_back(e);
        Make(Node("page", test::Stretch(), nlohmann::json::array(), children));
        button = Find("page/okButton").GetComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        Frames();
    }
};

struct InputTest : ::testing::Test, ButtonPage {};

struct GestureCase {
    const char* name;
    std::function<void(ButtonPage&)> setUp;
    std::function<void(ButtonPage&)> gesture;
    int clicks;
};

TEST(InputGestureTest, ClicksOnlyWhenPressAndReleaseLandOnAPressableButton) {
    const Point centre{200, 150};
    const GestureCase cases[] = {
        {"tap", {}, [&](ButtonPage& t) { t.Tap(centre); }, 1},
        {"tap on the button's label",
         {},
         [](ButtonPage& t) {
             t.Tap({110, 110});
         },
         1},
        {"not pressable", [](ButtonPage& t) { t.button->SetPressable(false); },
         [&](ButtonPage& t) { t.Tap(centre); }, 0},
        {"press in, release outside",
         {},
         [&](ButtonPage& t) {
             t.Input().PointerDown(centre);
             t.Input().PointerUp({400, 400});
             t.Frames();
         },
         0},
        {"small wobble stays a tap",
         {},
         [&](ButtonPage& t) {
             t.Drag(centre, {centre.x + 6, centre.y + 5}, 3);
         },
         1},
        {"inactive button", [](ButtonPage& t) { t.Find("page/okButton").SetActive(false); },
         [&](ButtonPage& t) { t.Tap(centre); }, 0},
        {"press, button destroyed, release",
         {},
         [&](ButtonPage& t) {
             t.Input().PointerDown(centre);
             t.Frames();
             t.Find("page/okButton").DestroyImmediate();
             t.Input().PointerUp(centre);
             t.Frames();
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonPage t;
        t.Build();
        if (c.setUp)
            c.setUp(t);
        c.gesture(t);
        EXPECT_EQ(t.clicks, c.clicks);
    }
}

TEST_F(InputTest, PressedAndNotPressableLooksTintTheTargetGraphic) {
    Build();
    auto* graphic = Find("page/okButton").GetComponent<Image>();
    Input().PointerDown({200, 150});
    Frames();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(graphic->Tint(), button->pressedColor);
    Input().PointerUp({200, 150});
    Frames();
    EXPECT_EQ(graphic->Tint(), button->normalColor);
    button->SetPressable(false);
    EXPECT_EQ(graphic->Tint(), button->disabledColor);
}

TEST_F(InputTest, AnOverlayBlocksTheButtonBeneathUnlessItIsNoRaycastTargetAndSeeThrough) {
    // See-through, so that only the raycast flag decides.
    Build({Node("overlay", test::Stretch(),
                {{{"type", "Image"}, {"color", "#33669980"}, {"raycastTarget", true}}})});
    Tap({200, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Input().HitTest({200, 150}), &Find("page/overlay"));
    Find("page/overlay").GetComponent<Image>()->raycastTarget = false;
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    Find("page/overlay").SetActive(false);
    Find("page/overlay").GetComponent<Image>()->raycastTarget = true;
    Tap({200, 150});
    EXPECT_EQ(clicks, 2);
}

// A page drawn over another one without catching the pointer itself (a page ground, a loading
// page): where it paints opaquely the page beneath cannot be seen, so it cannot be pressed.
TEST(InputCoverTest, AnOpaqueGraphicHidesTheButtonBeneathFromThePointer) {
    struct CoverCase {
        const char* name;
        nlohmann::json cover;  // the Image over the whole page, not a raycast target
        std::function<void(Image&)> change;
        int clicks;
    };
    const CoverCase cases[] = {
        {"opaque colour", {{"color", "#12171dff"}}, {}, 0},
        {"see-through colour", {{"color", "#12171d80"}}, {}, 1},
        {"hidden graphic", {{"color", "#12171dff"}}, [](Image& i) { i.SetShown(false); }, 1},
        {"tinted see-through",
         {{"color", "#12171dff"}},
         [](Image& i) {
             i.SetTint(Color{255, 255, 255, 128});
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonPage t;
        nlohmann::json image = {{"type", "Image"}, {"raycastTarget", false}};
        image.update(c.cover);
        t.Build({Node("cover", test::Stretch(), {image})});
        if (c.change)
            c.change(*t.Find("page/cover").GetComponent<Image>());
        t.Tap({200, 150});
        EXPECT_EQ(t.clicks, c.clicks);
        EXPECT_EQ(t.Input().HitTest({200, 150}) == &t.Find("page/cover"), c.clicks == 0);
    }
}

TEST_F(InputTest, AnOpaqueCoverBlocksOnlyWhereItLies) {
    // A strip over the button's top half: the lower half can still be pressed.
    Build({Node("strip", At(0, 0, 540, 150),
                {{{"type", "Image"}, {"color", "#12171d"}, {"raycastTarget", false}}})});
    Tap({200, 120});
    EXPECT_EQ(clicks, 0);
    Tap({200, 180});
    EXPECT_EQ(clicks, 1);
}

// An opaque decoration inside a button is part of the button: the press still reaches it.
TEST_F(InputTest, AnOpaqueChildOfAButtonPassesThePressToTheButton) {
    Build();
    Find("page/okButton/label").GetComponent<Image>()->raycastTarget = false;
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ADragPastTheThresholdGoesToTheScrollViewAndDoesNotClick) {
    clicks = 0;
    // A list whose content holds the button; the content is taller than the viewport.
    nlohmann::json list = Node(
        "list", At(0, 0, 540, 600), {ImageComp(), {{"type", "ScrollView"}, {"inertia", false}}},
        {Node("content", At(0, 0, 540, 1500), nlohmann::json::array(),
              {Node("rowButton", At(0, 0, 540, 100), {ImageComp(), {{"type", "Button"}}})})});
    Make(Node("page", test::Stretch(), nlohmann::json::array(), {list}));
    auto* row = Find("page/list/content/rowButton").GetComponent<Button>();
    row->onClick.Add([this] { ++clicks; });
    Frames();
    Drag({270, 50}, {270, 10}, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(row->IsPressed());
    // The content follows the finger's whole way from the press.
    auto* sv = Find("page/list").GetComponent<ScrollView>();
    EXPECT_EQ(sv->ScrollAmount(), 40.0f);
    Tap({270, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TheBackKeyRaisesBackKeyInTheNextFrame) {
    Build();
    int backs = 0;
    Input().BackKey().Add([&] { ++backs; });
    Input().Back();
    EXPECT_EQ(backs, 0);
    Frames();
    EXPECT_EQ(backs, 1);
}

// Asks every frame whether the back key went down in this frame (the way a page with back-key
// handling polls it).
class BackAsker : public Component {
  public:
    UiInput* input = nullptr;
    std::vector<bool> seen;

  protected:
    void OnFrame() override { seen.push_back(input->BackKeyPressedThisFrame()); }
};

TEST_F(InputTest, EveryFrameStepsOfTheSameFrameSeeTheBackKeyPressOnce) {
    Build();
    auto& first = Find("page").AddComponent<BackAsker>();
    auto& second = Find("page/okButton").AddComponent<BackAsker>();
    first.input = second.input = &Input();
    Frames();
    Input().Back();
    Input().Back();  // two presses in one frame are one press for askers
    Frames(2);
    const std::vector<bool> expected{false, true, false};
    EXPECT_EQ(first.seen, expected);
    EXPECT_EQ(second.seen, expected);
}

TEST_F(InputTest, AFailingClickHandlerIsLoggedAndLaterTapsStillWork) {
    Build();
    bool fail = true;
    button->onClick.Add([&] {
        if (fail)
            throw std::out_of_range("mod id 99 is not in the catalog");
    });
    log::CapturingSink sink;
    int before = clicks;
    Tap({200, 150});
    EXPECT_TRUE(
        sink.Has(log::Level::Error, "Input handler failed: mod id 99 is not in the catalog"));
    EXPECT_FALSE(button->IsPressed());
    fail = false;
    Tap({200, 150});
    EXPECT_EQ(clicks, before + 2);  // both taps reached the fixture's counting listener
}

}  // namespace
}  // namespace engine
