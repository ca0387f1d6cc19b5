/*
 * Loads nodes from JSON descriptions and checks that authored values, enum names and references
 * reach the live components. A second test feeds in single components with one bad value each and
 * expects loading to throw an error that names the component type and field. The last test calls
 * the colour parser directly, without a scene, to pin down which hex forms it takes.
 */
#include <gtest/gtest.h>

#include "engine/scene/load_error.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_field_codecs.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;

struct RegistrationTest : test::UiFixture {};

TEST_F(RegistrationTest, AuthoredFieldsAndReferencesLoad) {
    // Reference paths such as yesButton/icon start below the page being loaded, while the Find
    // calls further down include the page's own name.
    Make(Node(
        "page", test::Stretch(),
        {{{"type", "ToggleGroup"}, {"allowSwitchOff", true}},
         {{"type", "VerticalLayoutGroup"},
          {"padding", 4},
          {"spacing", 2.5},
          {"childAlignment", "LowerRight"},
          {"controlChildWidth", true}},
         {{"type", "ContentSizeFitter"}, {"horizontalFit", "PreferredSize"}, {"enabled", false}}},
        {Node("yesButton", At(0, 0, 10, 10),
              {{{"type", "Image"}, {"color", "#ff000080"}, {"raycastTarget", false}},
               {{"type", "Button"}, {"pressable", false}, {"targetGraphic", "yesButton/icon"}}},
              {Node("icon", nullptr, {{{"type", "Image"}, {"preserveAspect", true}}})}),
         Node("soundButton", At(0, 0, 10, 10),
              {{{"type", "Image"}}, {{"type", "Toggle"}, {"isOn", true}, {"group", ""}}}),
         Node("label", At(0, 0, 10, 10),
              {{{"type", "Text"},
                {"text", "hi"},
                {"horizontalAlign", "Center"},
                {"verticalAlign", "Bottom"},
                {"wrap", "Off"},
                {"weight", "Bold"},
                {"color", "#0a0B0c"}}}),
         Node("scrollSnap", At(0, 0, 10, 10),
              {{{"type", "SnapPager"}, {"content", "scrollSnap/Content"}, {"startingPanel", 1}}},
              {Node("Content")})}));
    SceneObject& page = Find("page");
    EXPECT_TRUE(page.GetComponent<ToggleGroup>()->allowSwitchOff);
    auto* group = page.GetComponent<VerticalLayoutGroup>();
    // A single number as padding applies to all four sides.
    EXPECT_EQ(group->padding, (Padding{4, 4, 4, 4}));
    EXPECT_EQ(group->spacing, 2.5f);
    EXPECT_EQ(group->childAlignment, ChildAlignment::LowerRight);
    EXPECT_TRUE(group->controlChildWidth);
    EXPECT_FALSE(page.GetComponent<ContentSizeFitter>()->IsEnabled());

    auto* image = Find("page/yesButton").GetComponent<Image>();
    // Eight digits carry alpha last: 80 is 128.
    EXPECT_EQ(image->color, (Color{255, 0, 0, 128}));
    EXPECT_FALSE(image->raycastTarget);
    auto* button = Find("page/yesButton").GetComponent<Button>();
    EXPECT_FALSE(button->pressable);
    // The button's own node has an Image as well, so this shows that the authored path decides
    // which one is used.
    EXPECT_EQ(button->targetGraphic, Find("page/yesButton/icon").GetComponent<Image>());

    auto* toggle = Find("page/soundButton").GetComponent<Toggle>();
    EXPECT_EQ(toggle->Group(), page.GetComponent<ToggleGroup>());
    // The link holds from both ends: the toggle knows its group, and the group lists the toggle.
    EXPECT_EQ(page.GetComponent<ToggleGroup>()->Toggles(), (std::vector<Toggle*>{toggle}));

    auto* text = Find("page/label").GetComponent<Text>();
    // Upper and lower case digits may mix, and six digits leave alpha at 255.
    EXPECT_EQ(text->color, (Color{10, 11, 12, 255}));
    EXPECT_EQ(text->horizontalAlign, HorizontalAlign::Center);
    EXPECT_EQ(text->verticalAlign, VerticalAlign::Bottom);
    EXPECT_EQ(text->wrap, TextWrap::Off);
    EXPECT_EQ(text->weight, FontWeight::Bold);

    auto* pager = Find("page/scrollSnap").GetComponent<SnapPager>();
    // Compares addresses: the pager refers to the very node in the scene.
    EXPECT_EQ(pager->Content(), &Find("page/scrollSnap/Content"));
    EXPECT_EQ(pager->startingPanel, 1);
}

TEST_F(RegistrationTest, BadValuesFailWithTheFieldNamed) {
    struct Case {
        nlohmann::json component;
        const char* field;
    };
    // In order: a colour with five digits, a colour by name, a word that is no alignment, a
    // boolean where a fit name belongs, and a path that leads to no node.
    const Case cases[] = {
        {{{"type", "Image"}, {"color", "#12345"}}, "Image.color"},
        {{{"type", "Image"}, {"color", "red"}}, "Image.color"},
        {{{"type", "Text"}, {"horizontalAlign", "Middle"}}, "Text.horizontalAlign"},
        {{{"type", "ContentSizeFitter"}, {"verticalFit", true}}, "ContentSizeFitter.verticalFit"},
        {{{"type", "Button"}, {"targetGraphic", "missing"}}, "Button.targetGraphic"},
    };
    for (const auto& c : cases) {
        try {
            Make(Node("bad", nullptr, {c.component}));
            // Reached only when loading did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.field << " loaded";
        } catch (const LoadError& e) {
            // Looks for the field name anywhere in the message, so the rest of the wording may
            // change.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST(ColorCodecTest, ParsesBothHexForms) {
    Color c;
    EXPECT_TRUE(TryParseColor("#FFffFF", c));
    EXPECT_EQ(c, Color::White());
    EXPECT_TRUE(TryParseColor("#01020304", c));
    EXPECT_EQ(c, (Color{1, 2, 3, 4}));
    // Seven digits fit neither form. The next two lines try a missing # and a letter that is no
    // hex digit.
    EXPECT_FALSE(TryParseColor("#0102030", c));
    EXPECT_FALSE(TryParseColor("01020304", c));
    EXPECT_FALSE(TryParseColor("#01g203", c));
}

}  // namespace
}  // namespace engine
