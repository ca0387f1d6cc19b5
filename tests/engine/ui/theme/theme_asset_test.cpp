// The app's theme (assets/theme.json): every colour parses, every colour pair it lists and every
// button look meets the WCAG contrast minimum, and every style loads onto its component type.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/theme.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_field_codecs.h"

namespace engine {
namespace {

// Tests run in the source folder.
constexpr const char* kAssets = "assets";

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG 2.x relative luminance.
double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// `top` over `bottom` (opaque), as the eye sees a translucent colour.
Color Over(Color top, Color bottom) {
    auto mix = [&](std::uint8_t t, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround((t * top.a + b * (255 - top.a)) / 255.0));
    };
    return Color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
}

double Contrast(Color a, Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ContrastFormulaTest, MatchesKnownRatios) {
    EXPECT_NEAR(Contrast(Color::Black(), Color::White()), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Color{0x77, 0x77, 0x77, 255}, Color::White()), 4.48, 0.01);
    EXPECT_NEAR(Contrast(Color{0x76, 0x76, 0x76, 255}, Color::White()), 4.54, 0.01);
}

struct ThemeAsset : ::testing::Test {
    AssetStore assets{kAssets};
    std::shared_ptr<Theme> theme = Theme::Load(assets, Theme::kFile);

    Color ColorOf(const std::string& name) {
        const nlohmann::json* v = theme->Value(name);
        Color c;
        if (v == nullptr || !v->is_string() || !TryParseColor(v->get<std::string>(), c))
            ADD_FAILURE() << "'" << name << "' is not a colour of the theme";
        return c;
    }
    // A colour as a style field holds it (already resolved by the theme).
    Color FieldColor(const nlohmann::json& style, const char* field) {
        Color c;
        if (!style.contains(field) || !TryParseColor(style[field].get<std::string>(), c))
            ADD_FAILURE() << "no colour in " << field;
        return c;
    }
};

TEST_F(ThemeAsset, EveryColourParses) {
    ASSERT_FALSE(theme->ColorNames().empty());
    for (const std::string& name : theme->ColorNames()) {
        SCOPED_TRACE(name);
        ColorOf(name);
    }
}

TEST_F(ThemeAsset, ListedPairsMeetTheContrastMinimum) {
    const Color ground = ColorOf("ground");
    ASSERT_FALSE(theme->ContrastPairs().empty());
    for (const nlohmann::json& pair : theme->ContrastPairs()) {
        const std::string fg = pair.at("fg");
        const std::string bg = pair.at("bg");
        const std::string use = pair.at("use");
        ASSERT_TRUE(use == "text" || use == "large" || use == "icon") << use;
        const double minimum = use == "text" ? 4.5 : 3.0;
        const Color back = Over(ColorOf(bg), ground);
        const double ratio = Contrast(Over(ColorOf(fg), back), back);
        EXPECT_GE(ratio, minimum) << fg << " on " << bg << " (" << use << ")";
    }
}

TEST_F(ThemeAsset, ButtonLabelsMeetTheTextMinimumWhenNormalAndPressed) {
    // Button fills and labels are white pictures and texts tinted by the look, so the tints are
    // the colours seen. Where the label stands depends on the look's shape.
    enum class Seen {
        OnFill,    // a filled button: the label on the fill (a translucent one over the ground)
        OnGround,  // an outlined button: the label inside the outline, on the ground
        TextLink,  // the look tints the text itself, on the ground
    };
    struct Case {
        const char* type;
        const char* look;
        Seen seen;
    };
    const Case cases[] = {
        {"Button", "accent", Seen::OnFill},    {"Button", "secondary", Seen::OnFill},
        {"Button", "icon", Seen::OnFill},      {"Toggle", "icon", Seen::OnFill},
        {"Button", "outline", Seen::OnGround}, {"Button", "link", Seen::TextLink},
    };
    const Color ground = ColorOf("ground");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.look);
        const nlohmann::json* style = theme->Style(c.type, c.look);
        ASSERT_NE(style, nullptr);
        for (const auto& [fill, label] : {std::pair{"normalColor", "labelNormalColor"},
                                          std::pair{"pressedColor", "labelPressedColor"}}) {
            const Color back =
                c.seen == Seen::OnFill ? Over(FieldColor(*style, fill), ground) : ground;
            const Color front = c.seen == Seen::TextLink ? FieldColor(*style, fill)
                                                         : Over(FieldColor(*style, label), back);
            EXPECT_GE(Contrast(front, back), 4.5) << fill;
        }
    }
}

TEST_F(ThemeAsset, EveryStyleLoadsOntoItsComponentType) {
    FrameLoop loop;
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    Scene scene(loop, registry, assets);
    const nlohmann::json raw = assets.ReadJson(Theme::kFile);
    for (const auto& [type, styles] : raw.at("styles").items()) {
        for (const auto& [name, fields] : styles.items()) {
            (void)fields;
            SCOPED_TRACE(type + " " + name);
            nlohmann::json root = {{"name", "n"},
                                   {"components", {{{"type", type}, {"style", name}}}}};
            EXPECT_NO_THROW(scene.BuildDetached(*SceneTemplate::FromJson("styles.json", root)));
        }
    }
}

TEST_F(ThemeAsset, TheDocumentationNamesEveryValueAndStyle) {
    // Template authors work from docs/theme.md alone, so a name missing there is a fault.
    std::ifstream in("docs/theme.md");
    ASSERT_TRUE(in) << "docs/theme.md";
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& name : theme->ValueNames())
        EXPECT_NE(doc.find("`@" + name + "`"), std::string::npos) << name;
    const nlohmann::json raw = assets.ReadJson(Theme::kFile);
    for (const auto& [type, styles] : raw.at("styles").items()) {
        for (const auto& [name, fields] : styles.items()) {
            (void)fields;
            EXPECT_NE(doc.find("`" + name + "`"), std::string::npos) << type << " " << name;
        }
    }
}

}  // namespace
}  // namespace engine
