/*
 * Exercises themes from both ends: first a theme parsed straight from JSON, then the same theme
 * applied while a scene builds an object from a template. The fixture registers a loader that
 * hands out the sample theme or throws, so no theme file is read from disk. Its helpers wrap one
 * component's JSON in a page and give back either the built object or the text of the load error.
 * The failure tests look for parts of messages, so rewording an error means updating the tables
 * here.
 */
#include "engine/scene/theme.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Some lookups here take several steps: "link" goes through "@accent", "margin" through "@gap.m",
// and the "link" style through "title" to "body". The "broken" style parses without error although
// Label registers no "colour" field; that shows up only when the style is applied to a component.
nlohmann::json SampleTheme() {
    return nlohmann::json::parse(R"({
        "colors": {"accent": "#6dc24bff", "link": "@accent", "text": "#e8edf2"},
        "sizes": {"gap": {"s": 12, "m": 18}, "margin": "@gap.m"},
        "styles": {
            "Label": {
                "body": {"size": 24, "color": "@text", "numbers": ["@gap.s", 5]},
                "title": {"extends": "body", "size": 30},
                "link": {"extends": "title", "color": "@link"},
                "broken": {"colour": "@text"}
            }
        }
    })");
}

TEST(ThemeTest, ResolvesNamesChainsGroupsAndStyleInheritance) {
    auto theme = Theme::FromJson("theme.json", SampleTheme());
    EXPECT_EQ(*theme->Value("link"), "#6dc24bff");
    EXPECT_EQ(*theme->Value("gap.m"), 18);
    EXPECT_EQ(*theme->Value("margin"), 18);
    // A group is not a value itself; its members, such as "gap.s", are.
    EXPECT_EQ(theme->Value("gap"), nullptr);
    EXPECT_EQ(theme->ColorNames(), (std::vector<std::string>{"accent", "link", "text"}));

    const nlohmann::json* link = theme->Style("Label", "link");
    ASSERT_NE(link, nullptr);
    // Two levels of "extends", each later level overriding, references resolved at every level.
    EXPECT_EQ((*link)["size"], 30);
    // "@link" leads to "@accent" and then to the hex text, replacing the "@text" colour that comes
    // down from "body".
    EXPECT_EQ((*link)["color"], "#6dc24bff");
    // Neither "link" nor "title" sets this list, so it is inherited from "body", with the
    // reference inside the array already turned into 12.
    EXPECT_EQ((*link)["numbers"], nlohmann::json({12, 5}));
    EXPECT_FALSE(link->contains("extends"));
    EXPECT_EQ(theme->Style("Label", "none"), nullptr);
    EXPECT_EQ(theme->Style("Other", "body"), nullptr);
}

TEST(ThemeTest, MalformedThemesFailNamingTheKey) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"colors": {"a": "@missing"}})", "'a': unknown theme name '@missing'"},
        {R"({"colors": {"a": "@b", "b": "@a"}})", "circular theme reference"},
        {R"({"colors": {"a": "#000000"}, "sizes": {"a": 1}})", "'a': the name is defined twice"},
        {R"({"colors": {"a b": "#000000"}})", "'a b': a name is letters"},
        {R"({"colours": {}})", "'colours': unknown theme key"},
        {R"({"styles": {"T": {"x": {"extends": "y"}}}})", "no style 'y' of T"},
        {R"({"styles": {"T": {"x": {"extends": "x"}}}})", "a style extends itself"},
        {R"({"styles": {"T": {"x": {"type": "U"}}}})", "'styles.T.x.type': a style cannot"},
        {R"({"styles": {"T": {"x": {"c": "@nope"}}}})", "'styles.T.x.c': unknown theme name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Theme::FromJson("theme.json", nlohmann::json::parse(c.json));
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the later cases still run.
            ADD_FAILURE() << "no error";
        } catch (const LoadError& e) {
            EXPECT_THAT(e.what(), HasSubstr("theme.json"));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

class Label : public Component {
  public:
    int size = 0;
    std::string color;
    std::vector<std::string> words;
    std::vector<int> numbers;
};

// A scene whose assets folder has the sample theme (or none).
struct ThemedLoad : ::testing::Test {
    // Declared ahead of the scene that is built from them: members are destroyed in reverse order,
    // so the scene goes first.
    FrameLoop loop;
    ComponentRegistry registry;
    AssetStore assets{"."};
    std::unique_ptr<Scene> scene;
    // The loader reads this when it runs, not when it is registered, so a test can clear it before
    // its first Build.
    bool haveTheme = true;

    ThemedLoad() {
        registry.Register<Label>("Label")
            .Field("size", &Label::size)
            .Field("color", &Label::color)
            .Field("words", &Label::words)
            .Field("numbers", &Label::numbers);
        assets.RegisterLoader<Theme>([this](AssetStore&, const std::string& path) {
            if (!haveTheme)
                throw LoadError(path + ": cannot open the file");
            return Theme::FromJson(path, SampleTheme());
        });
        scene = std::make_unique<Scene>(loop, registry, assets);
    }

    // Makes a page whose one child, "label", carries the given component, and adds it under the
    // scene's root. The component's JSON is taken by value because its type is written into it.
    // The returned reference is good only while that object stays in the scene.
    SceneObject& Build(nlohmann::json label, nlohmann::json rect = nullptr) {
        label["type"] = "Label";
        nlohmann::json child = {{"name", "label"}, {"components", {label}}};
        if (!rect.is_null())
            child["rect"] = rect;
        nlohmann::json root = {{"name", "page"}, {"children", {child}}};
        return *scene->Instantiate(*SceneTemplate::FromJson("pages/p.json", root), scene->Root())
                    .Find("label");
    }
    // An empty result means the build succeeded. It contains none of the expected parts, so a load
    // that wrongly succeeds fails the substring checks.
    std::string Error(nlohmann::json label) {
        try {
            Build(std::move(label));
        } catch (const LoadError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(ThemedLoad, ValuesStylesAndEscapesResolve) {
    SceneObject& node =
        Build({{"style", "link"}, {"size", "@gap.s"}, {"words", {"@accent", "@@home", "plain"}}},
              {{"offsetMin", {"@margin", 0}}});
    const Label* label = node.GetComponent<Label>();
    // The entry's size overrides the style's; the style's colour stays.
    EXPECT_EQ(label->size, 12);
    EXPECT_EQ(label->color, "#6dc24bff");
    // A doubled "@" stands for a literal one, so "@@home" becomes "@home" and is not looked up.
    EXPECT_EQ(label->words, (std::vector<std::string>{"#6dc24bff", "@home", "plain"}));
    EXPECT_EQ(label->numbers, (std::vector<int>{12, 5}));
    // The rect goes through the theme as well: "@margin" leads to "@gap.m", which is 18.
    EXPECT_EQ(node.Rect().offsetMin.x, 18);
}

TEST_F(ThemedLoad, UnknownNamesAndStylesFailNamingFileNodeAndField) {
    struct Case {
        nlohmann::json label;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {{{"color", "@acent"}},
         {"pages/p.json", "node 'label'", "field 'Label.color'", "unknown theme name '@acent'"}},
        {{{"numbers", {1, "@gap.x"}}}, {"field 'Label.numbers'", "'@gap.x'"}},
        {{{"style", "heading"}}, {"field 'Label.style'", "unknown Label style 'heading'"}},
        {{{"style", 3}}, {"field 'Label.style'", "expected a style name"}},
        {{{"style", "broken"}}, {"field 'Label.colour (from style 'broken')'", "unknown field"}},
        // A resolved value of the wrong kind names the field and the authored reference.
        {{{"size", "@accent"}}, {"field 'Label.size'", "expected a number", "\"@accent\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.dump());
        const std::string error = Error(c.label);
        for (const std::string& part : c.parts)
            EXPECT_THAT(error, HasSubstr(part));
    }
}

TEST_F(ThemedLoad, WithoutATheme) {
    haveTheme = false;
    // Plain values and escapes need no theme; a reference fails naming the field and the file.
    const Label* label = Build({{"color", "@@at"}, {"size", 3}}).GetComponent<Label>();
    EXPECT_EQ(label->color, "@at");
    const std::string error = Error({{"color", "@accent"}});
    EXPECT_THAT(error, HasSubstr("field 'Label.color'"));
    EXPECT_THAT(error, HasSubstr("needs the theme"));
    EXPECT_THAT(error, HasSubstr("theme.json: cannot open the file"));
}

}  // namespace
}  // namespace engine
