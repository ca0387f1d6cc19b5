#include <gtest/gtest.h>

#include "app/ui/items/scroll_snap_image.h"
#include "app/ui/utils/recolour.h"
#include "app/ui/utils/utils_components.h"
#include "engine/ui/image.h"
#include "engine/ui/snap_pager.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace {

using engine::Color;
using engine::test::At;
using engine::test::Node;

TEST(RecolourTest, BlendsFromTheTargetAtZeroToWhiteAtOneWithOpaqueAlpha) {
    struct Case {
        const char* name;
        Color target;
        float value;
        Color expected;
    };
    const Case cases[] = {
        {"white stays white at 0", Color::White(), 0.0f, Color::White()},
        {"white stays white at 0.7", Color::White(), 0.7f, Color::White()},
        {"black at 0 is black", Color::Black(), 0.0f, Color::Black()},
        {"black at 0.5 is mid grey", Color::Black(), 0.5f, Color{128, 128, 128, 255}},
        {"black at 1 is white", Color::Black(), 1.0f, Color::White()},
        {"each channel on its own", Color{255, 0, 51, 255}, 0.5f, Color{255, 128, 153, 255}},
        {"the target's alpha is not used", Color{0, 0, 0, 0}, 0.25f, Color{64, 64, 64, 255}},
        // An authored value range may reach past 0..1: the channels stop at their ends.
        {"past white", Color::Black(), 2.0f, Color::White()},
        {"below the target", Color{100, 100, 100, 255}, -1.0f, Color::Black()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Recolour::Blend(c.target, c.value), c.expected);
    }
}

// A pager of three panels, each with a black Recolour over -540..1620 of displacement: p0 is
// centred (value 0.25), p1 one panel right (0.5), p2 two (0.75). p1's picture is a screenshot
// item's image on a child node; p2 is a screenshot item left without an image.
class RecolourPagerTest : public engine::test::UiFixture {
  protected:
    static nlohmann::json Panel(const std::string& name, engine::test::JsonList more = {},
                                engine::test::JsonList children = {}) {
        nlohmann::json comps = {{{"type", "Image"}},
                                {{"type", "Recolour"},
                                 {"targetColor", "#000000ff"},
                                 {"minDisplacement", -540},
                                 {"maxDisplacement", 1620}}};
        for (auto& c : more)
            comps.push_back(c);
        return Node(name, engine::test::Stretch(), comps, children);
    }
    void SetUp() override {
        RegisterItemComponents(registry);
        RegisterUiUtilsComponents(registry);
        Make(Node(
            "scrollSnap", At(0, 200, 540, 400), {{{"type", "Image"}}, {{"type", "SnapPager"}}},
            {Node("Content", engine::test::Stretch(), nlohmann::json::array(),
                  {Panel("p0"),
                   Panel("p1", {{{"type", "ScrollSnapImage"}, {"image", "Content/p1/picture"}}},
                         {Node("picture", engine::test::Stretch(), {{{"type", "Image"}}})}),
                   Panel("p2", {{{"type", "ScrollSnapImage"}}})})}));
        Frames(2);
    }
    engine::Color ColourOf(const std::string& path) {
        return Find(path).GetComponent<engine::Image>()->GetColor();
    }
};

TEST_F(RecolourPagerTest, ThePagerTintsEachPanelAndAScreenshotItemOnItsImage) {
    EXPECT_EQ(ColourOf("scrollSnap/Content/p0"), (Color{64, 64, 64, 255}));
    EXPECT_EQ(ColourOf("scrollSnap/Content/p1/picture"), (Color{128, 128, 128, 255}));
    EXPECT_EQ(ColourOf("scrollSnap/Content/p1"), Color::White());
    // An item without an image tints nothing, not even the panel's own graphic.
    EXPECT_EQ(ColourOf("scrollSnap/Content/p2"), Color::White());
}

}  // namespace
