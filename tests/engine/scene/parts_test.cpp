// Parts: a template placing another template with overrides, from a template and from code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_template.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// The two pointers are both written as node paths in JSON: "node" takes the object there, "other"
// the Label on it.
class Label : public Component {
  public:
    std::string text;
    int number = 0;
    SceneObject* node = nullptr;
    Label* other = nullptr;
    // Shows that the creation step also reaches nodes which exist only through an override.
    bool created = false;

  protected:
    void OnCreate() override { created = true; }
};
class Box : public Component {
  public:
    float width = 0;
};

using json = nlohmann::json;

// A card part: a root with a Label that points at its own "body/caption", and a caption.
const json kCard = json::parse(R"({
  "name": "card",
  "rect": {"size": [100, 50]},
  "components": [{"type": "Label", "text": "card", "node": "body/caption"}],
  "children": [
    {"name": "body", "components": [{"type": "Box", "width": 10}], "children": [
      {"name": "caption", "components": [{"type": "Label", "text": "default"}]}
    ]}
  ]
})");

// Parts live in a map instead of on disk. A test adds entries before it builds, and the loader
// looks them up when a template asks for them.
struct PartsTest : ::testing::Test {
    FrameLoop loop;
    ComponentRegistry registry;
    AssetStore assets{"."};
    std::map<std::string, json> files{{"parts/card.json", kCard}};
    // Declared last, so the scene is destroyed first, while the registry and the store still
    // exist.
    std::unique_ptr<Scene> scene;

    PartsTest() {
        registry.Register<Label>("Label")
            .Field("text", &Label::text)
            .Field("number", &Label::number)
            .Field("node", &Label::node)
            .Field("other", &Label::other);
        registry.Register<Box>("Box").Field("width", &Box::width);
        // Templates come from the map, so each case writes the parts it needs.
        assets.RegisterLoader<SceneTemplate>([this](AssetStore&, const std::string& path) {
            // The lookup happens at load time, so parts added after the constructor are found. The
            // lambda holds the fixture's address and must not be used beyond its life.
            auto found = files.find(path);
            if (found == files.end())
                throw LoadError(path + ": cannot open the file");
            // The path becomes the template's name, with which its error messages begin.
            return SceneTemplate::FromJson(path, found->second);
        });
        scene = std::make_unique<Scene>(loop, registry, assets);
    }
    SceneObject& Page(const json& root) {
        return scene->Instantiate(*SceneTemplate::FromJson("pages/page.json", root), scene->Root());
    }
    // Builds without attaching to the scene and returns the message, or the words "no error" when
    // the build succeeds, so that a test can compare both outcomes as text.
    std::string ErrorOf(const json& root) {
        try {
            scene->BuildDetached(*SceneTemplate::FromJson("pages/page.json", root));
        } catch (const LoadError& e) {
            return e.what();
        }
        return "no error";
    }
};

// Places the card twice in one list. The first has no keys of its own and keeps the part's name
// "card"; the second is renamed, moved, switched off and changed at three nodes. Differences
// between the two then come from the placement alone.
TEST_F(PartsTest, APlacedPartTakesItsOverridesAndKeepsItsReferencesInside) {
    SceneObject& page = Page(json::parse(R"({
      "name": "page",
      "components": [{"type": "Label", "node": "list/second/inside/caption",
                      "other": "list/second/inside/extra"}],
      "children": [{"name": "list", "children": [
        {"part": "parts/card.json"},
        {"name": "second", "part": "parts/card.json", "active": false,
         "rect": {"position": [5, 6]},
         "overrides": {
           "": {"Label.number": 2},
           "body": {"Box.width": 20, "rect.size": [80, 40], "name": "inside",
                    "children": [{"name": "extra", "components": [
                      {"type": "Label", "node": "list/second/inside/caption"}]}]},
           "body/caption": {"Label.text": "second", "active": false}
         }}
      ]}]
    })"));
    SceneObject* first = page.Find("list/card");
    SceneObject* second = page.Find("list/second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // The first is the part as authored.
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Find("body/caption")->GetComponent<Label>()->text, "default");
    EXPECT_EQ(first->GetComponent<Label>()->node, first->Find("body/caption"));

    // The second: the placing node's own keys go to the part's root, over the part's rectangle.
    EXPECT_FALSE(second->ActiveSelf());
    // Rectangles are merged by member: the position comes from the placing node, while the size of
    // 100 by 50 is still the part's.
    EXPECT_EQ(second->Rect().position, (Vec2{5, 6}));
    EXPECT_EQ(second->Rect().size, (Vec2{100, 50}));
    EXPECT_EQ(second->GetComponent<Label>()->number, 2);
    EXPECT_EQ(second->GetComponent<Label>()->text, "card");
    // Overrides found "body" by the part's name for it, then renamed it; the part's own
    // reference still points at the same node.
    SceneObject* body = second->Find("inside");
    ASSERT_NE(body, nullptr);
    // The old name is gone from the finished tree, although the override keys "body" and
    // "body/caption" were both written with it.
    EXPECT_EQ(second->Find("body"), nullptr);
    EXPECT_FLOAT_EQ(body->GetComponent<Box>()->width, 20);
    EXPECT_EQ(body->Rect().size, (Vec2{80, 40}));
    SceneObject* caption = body->Find("caption");
    // The card's own "body/caption" still leads here. Looked up in the finished tree, that path
    // would fail, since "body" is now "inside".
    EXPECT_EQ(second->GetComponent<Label>()->node, caption);
    EXPECT_EQ(caption->GetComponent<Label>()->text, "second");
    EXPECT_FALSE(caption->ActiveSelf());
    // Nodes that an override appends come after the part's own and belong to the placing
    // template: their references, and the template's own, are paths from its root that see the
    // overridden names.
    ASSERT_EQ(body->ChildCount(), 2u);
    EXPECT_EQ(body->Child(1)->Name(), "extra");
    EXPECT_EQ(body->Child(1)->GetComponent<Label>()->node, caption);
    EXPECT_EQ(page.GetComponent<Label>()->node, caption);
    // The page's reference goes to a node that exists only through the override, so references
    // have to be resolved after overrides are applied.
    EXPECT_EQ(page.GetComponent<Label>()->other, body->Child(1)->GetComponent<Label>());
}

// References cross in both directions: the page's root points at the added node, and the added
// node points at one inside the part. Both paths start at the page, so they begin with "card", the
// name the placement takes from the part.
TEST_F(PartsTest, AddedNodesReferToThePlacingTemplateAndItToThem) {
    SceneObject& page = Page(json::parse(R"({
      "name": "page",
      "components": [{"type": "Label", "other": "card/body/extra"}],
      "children": [{"part": "parts/card.json", "overrides": {"body": {"children": [
        {"name": "extra", "components": [{"type": "Label", "node": "card/body/caption"}]}
      ]}}}]
    })"));
    SceneObject* extra = page.Find("card/body/extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(page.GetComponent<Label>()->other, extra->GetComponent<Label>());
    EXPECT_EQ(extra->GetComponent<Label>()->node, page.Find("card/body/caption"));
    // An appended node goes through the normal creation step like the others.
    EXPECT_TRUE(extra->GetComponent<Label>()->created);
}

// The list of a page made from code: one part placed N times, each with its own values.
TEST_F(PartsTest, CodePlacesAPartManyTimesWithValuesOfItsOwn) {
    // Loaded once and instantiated several times, so nothing an instance is given may stick to the
    // template.
    auto card = assets.Load<SceneTemplate>("parts/card.json");
    SceneObject& list = scene->Root().CreateChild("list");
    for (int i = 0; i < 3; ++i) {
        PartOverrides values;
        // The first argument is the node's path in the part, empty for its root. Renaming the root
        // does not disturb the later calls. For i = 1 the values are "card_1", 1 and "caption 1".
        values.Set("", "name", "card_" + std::to_string(i))
            .Set("", "Label.number", i)
            .Set("body/caption", "Label.text", "caption " + std::to_string(i));
        scene->Instantiate(*card, list, values);
    }
    ASSERT_EQ(list.ChildCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        SceneObject* made = list.Find("card_" + std::to_string(i));
        ASSERT_NE(made, nullptr);
        const Label* root = made->GetComponent<Label>();
        EXPECT_EQ(root->number, i);
        EXPECT_TRUE(root->created);
        // References are resolved per instance: each root must point at the caption in its own
        // tree, not at that of the first copy.
        ASSERT_EQ(root->node, made->Find("body/caption"));
        EXPECT_EQ(root->node->GetComponent<Label>()->text, "caption " + std::to_string(i));
    }
    // The values belong to their instance: the part itself is unchanged.
    SceneObject& plain = scene->Instantiate(*card, list, {});
    EXPECT_EQ(plain.Find("body/caption")->GetComponent<Label>()->text, "default");

    // Setting a text for a number is accepted here, outside the try. The fault comes out when
    // Instantiate applies the value.
    PartOverrides bad;
    bad.Set("body/caption", "Label.number", "three");
    try {
        scene->Instantiate(*card, list, bad);
        ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
        // No node places the part when code does it, so the message starts with the part's own
        // file and goes straight to the override.
        EXPECT_STREQ(e.what(),
                     "parts/card.json: override of node 'body/caption', field 'Label.number': "
                     "expected a number");
    }
}

TEST_F(PartsTest, ErrorsNameThePlacingNodeThePartTheOverrideAndTheField) {
    // The fault is in the part's own data, a text for a number, and not in an override.
    files["parts/broken.json"] = json::parse(R"({"name": "b", "children": [
        {"name": "x", "components": [{"type": "Box", "width": "wide"}]}]})");
    // Two components of one type on a node leave "Box.width" without a single target.
    files["parts/two.json"] =
        json::parse(R"({"name": "two", "components": [{"type": "Box"}, {"type": "Box"}]})");
    // Puts one more part between the page and the fault, to check that the message names the whole
    // chain.
    files["parts/outer.json"] = json::parse(
        R"({"name": "outer", "children": [{"name": "in", "part": "parts/broken.json"}]})");
    struct Case {
        const char* name;
        const char* placement;  // keys added to {"name": "c", "part": "parts/card.json"}
        std::string expected;
    };
    // The start shared by the cases whose fault is in an override of the card. Faults in the
    // placing node's own keys, or in nodes it adds, are reported as the page's and do not use it.
    const std::string at = "pages/page.json: node 'slot/c' places part 'parts/card.json': ";
    const std::vector<Case> cases = {
        {"NoSuchNode", R"({"overrides": {"body/nope": {"Box.width": 1}}})",
         at + "override of node 'body/nope': the part has no node at this path"},
        {"WrongValue", R"({"overrides": {"body": {"Box.width": "wide"}}})",
         at + "override of node 'body', field 'Box.width': expected a number"},
        {"NoSuchComponentOnTheNode", R"({"overrides": {"body": {"Label.text": "x"}}})",
         at + "override of node 'body', field 'Label.text': the node has no Label"},
        {"UnknownType", R"({"overrides": {"body": {"Nope.text": "x"}}})",
         at + "override of node 'body', field 'Nope.text': unknown component type 'Nope'"},
        {"UnknownField", R"({"overrides": {"body": {"Box.height": 1}}})",
         at + "override of node 'body', field 'Box.height': unknown field"},
        {"UnknownKey", R"({"overrides": {"body": {"colour": 1}}})",
         at + "override of node 'body', field 'colour': unknown override key"},
        {"BadRect", R"({"overrides": {"body": {"rect.size": 4}}})",
         at + "override of node 'body', field 'rect.size': expected [x, y]"},
        {"Style", R"({"overrides": {"body": {"Box.style": "wide"}}})",
         at + "override of node 'body', field 'Box.style': a style cannot be overridden"},
        {"BrokenReference", R"({"overrides": {"": {"Label.node": "body/gone"}}})",
         at + "override of node '', field 'Label.node': no node at the path 'body/gone'"},
        {"NotAnObject", R"({"overrides": {"body": 3}})",
         at + "override of node 'body': expected an object of the values to override"},
        {"AddedNodeIsThePlacingTemplates",
         R"({"overrides": {"body": {"children": [{"name": "n", "active": 1}]}}})",
         "pages/page.json: node 'slot/c/body/n', field 'active': expected true or false"},
        {"OverridesNotAnObject", R"({"overrides": [1, 2]})",
         "pages/page.json: node 'slot/c', field 'overrides': expected an object of node paths"},
        {"ComponentsOnAPlacement", R"({"components": []})",
         "pages/page.json: node 'slot/c', field 'components': unknown key for a node that places "
         "a part"},
        {"MissingPart", R"({"part": "parts/none.json"})",
         "pages/page.json: node 'slot/c', field 'part': parts/none.json: cannot open the file"},
        {"Ambiguous", R"({"part": "parts/two.json", "overrides": {"": {"Box.width": 1}}})",
         "pages/page.json: node 'slot/c' places part 'parts/two.json': override of node '', "
         "field 'Box.width': the node has more than one Box"},
        // A fault inside the part's own data, two parts down.
        {"InsideANestedPart", R"({"part": "parts/outer.json"})",
         "pages/page.json: node 'slot/c' places part 'parts/outer.json': node 'in' places part "
         "'parts/broken.json': node 'x', field 'Box.width': expected a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's keys are merged over this default, so a case with a "part" of its own
        // replaces the card and the others keep it.
        json placement = {{"name", "c"}, {"part", "parts/card.json"}};
        placement.update(json::parse(c.placement));
        json page = {{"name", "page"}};
        // The placement sits under "slot" and not directly under the root, so that the messages
        // have to give a path of two steps, 'slot/c'.
        page["children"] = json::array({{{"name", "slot"}}});
        page["children"][0]["children"] = json::array({placement});
        EXPECT_THAT(ErrorOf(page), HasSubstr(c.expected));
    }
    // A node that places no part has nothing for overrides to act on, even if the overrides are
    // empty.
    EXPECT_THAT(ErrorOf({{"name", "page"}, {"overrides", json::object()}}),
                HasSubstr("field 'overrides': overrides need a \"part\" to apply to"));
}

TEST_F(PartsTest, APartThatPlacesItselfFailsAndNestingKeepsItsLimit) {
    // The reference is spelled with a leading "./" while the map key is not. It must be recognised
    // as the same file, and the message shows it as written.
    files["parts/self.json"] =
        json::parse(R"({"name": "s", "children": [{"part": "./parts/self.json"}]})");
    // Neither of these two names itself; the loop closes at the second visit to a. The root of b
    // is itself a placement, hence "node ''" in the message.
    files["parts/a.json"] = json::parse(R"({"name": "a", "children": [{"part": "parts/b.json"}]})");
    files["parts/b.json"] = json::parse(R"({"part": "parts/a.json"})");
    // Leads back to the page under construction. That page is not in the map, so it has to be
    // recognised by the name given to FromJson and not by loading it.
    files["parts/page_again.json"] = json::parse(R"({"part": "pages/page.json"})");
    struct Case {
        const char* name;
        std::string part;
        std::string expected;
    };
    for (const Case& c : {
             Case{"Directly", "parts/self.json",
                  "field 'part': the part places itself (pages/page.json -> parts/self.json -> "
                  "./parts/self.json)"},
             Case{"ThroughAnother", "parts/a.json",
                  "node '' places part 'parts/b.json': node '', field 'part': the part places "
                  "itself (pages/page.json -> parts/a.json -> parts/b.json -> parts/a.json)"},
             Case{"ThePlacingTemplate", "parts/page_again.json",
                  "the part places itself (pages/page.json -> parts/page_again.json -> "
                  "pages/page.json)"},
         }) {
        SCOPED_TRACE(c.name);
        json page = {{"name", "page"}};
        // The placing node has no name, just the part, so the message's path and the chain come
        // from the files alone.
        page["children"] = json::array({json{{"part", c.part}}});
        EXPECT_THAT(ErrorOf(page), HasSubstr(c.expected));
    }

    // A placed template 200 levels deep, placed 100 levels down, passes the limit of the whole
    // tree.
    auto wrap = [](json inner) {
        // Adds one level around a node; the argument becomes the only child.
        json node = {{"name", "n"}};
        node["children"] = json::array({std::move(inner)});
        return node;
    };
    // The leaf and 200 wrappers make 201 levels, which is below the limit of 256 for the part by
    // itself.
    json deep = {{"name", "leaf"}};
    for (int i = 0; i < 200; ++i)
        deep = wrap(deep);
    files["parts/deep.json"] = deep;
    // The part's root takes the place of the placing node, so this page is 1 + 201 = 202 levels
    // deep and still builds.
    json page = wrap(json{{"part", "parts/deep.json"}});
    EXPECT_EQ(ErrorOf(page), "no error");
    // A hundred more wrappers make 302 levels. Neither the page nor the part is too deep alone, so
    // the count has to carry on from the page into the part.
    for (int i = 0; i < 100; ++i)
        page = wrap(page);
    EXPECT_THAT(ErrorOf(page), HasSubstr("nodes are nested deeper than 256 levels"));
}

}  // namespace
}  // namespace engine
