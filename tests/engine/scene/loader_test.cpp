#include <gtest/gtest.h>

#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class Target : public Component {
  public:
    int count = 0;
};
struct Blob {
    std::string text;
};
class Holder : public Component {
  public:
    int number = 0;
    float ratio = 0;
    std::string text;
    bool flag = false;
    std::vector<int> list;
    SceneObject* node = nullptr;
    Target* target = nullptr;
    std::vector<Target*> targets;
    std::shared_ptr<Blob> blob;
};

struct LoaderTest : ::testing::Test {
    FrameLoop loop;
    ComponentRegistry registry;
    AssetStore assets{"."};
    Scene scene{loop, registry, assets};
    LoaderTest() {
        registry.Register<Target>("Target").Field("count", &Target::count);
        registry.Register<Holder>("Holder")
            .Field("number", &Holder::number)
            .Field("ratio", &Holder::ratio)
            .Field("text", &Holder::text)
            .Field("flag", &Holder::flag)
            .Field("list", &Holder::list)
            .Field("node", &Holder::node)
            .Field("target", &Holder::target)
            .Field("targets", &Holder::targets)
            .Field("blob", &Holder::blob);
        assets.RegisterLoader<Blob>([](AssetStore&, const std::string& path) {
            if (path == "missing.txt")
                throw LoadError("cannot open missing.txt");
            return std::make_shared<Blob>(Blob{"loaded " + path});
        });
    }
    SceneObject& Build(const nlohmann::json& holderFields) {
        nlohmann::json holder = holderFields;
        holder["type"] = "Holder";
        nlohmann::json root = {
            {"name", "page"},
            {"components", {holder}},
            {"children",
             {{{"name", "a"},
               {"children",
                {{{"name", "b"}, {"components", {{{"type", "Target"}, {"count", 3}}}}}}}},
              {{"name", "c"}, {"components", {{{"type", "Target"}, {"count", 4}}}}}}}};
        return scene.Instantiate(*SceneTemplate::FromJson("pages/test.json", root), scene.Root());
    }
};

TEST_F(LoaderTest, FieldsAndReferencesInsideTheInstanceAreSet) {
    SceneObject& page = Build({{"number", 7},
                               {"ratio", 0.5},
                               {"text", "hi"},
                               {"flag", true},
                               {"list", {1, 2}},
                               {"node", "a/b"},
                               {"target", "c"},
                               {"targets", {"a/b", "c"}},
                               {"blob", "x.txt"}});
    auto* h = page.GetComponent<Holder>();
    EXPECT_EQ(h->number, 7);
    EXPECT_FLOAT_EQ(h->ratio, 0.5f);
    EXPECT_EQ(h->text, "hi");
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->list, (std::vector<int>{1, 2}));
    EXPECT_EQ(h->node, page.Find("a/b"));
    ASSERT_NE(h->target, nullptr);
    EXPECT_EQ(h->target->count, 4);
    ASSERT_EQ(h->targets.size(), 2u);
    EXPECT_EQ(h->targets[0]->count, 3);
    EXPECT_EQ(h->blob->text, "loaded x.txt");
}

TEST_F(LoaderTest, ErrorsNameTheFileTheNodeAndTheField) {
    struct Case {
        nlohmann::json fields;
        std::string expected;
    };
    std::vector<Case> cases = {
        {{{"number", "seven"}},
         "pages/test.json: node '', field 'Holder.number': expected a number"},
        {{{"number", 1.5}}, "field 'Holder.number': expected a whole number"},
        {{{"nosuch", 1}}, "field 'Holder.nosuch': unknown field"},
        {{{"node", "a/zz"}}, "field 'Holder.node': no node at the path 'a/zz'"},
        {{{"target", "a"}}, "field 'Holder.target': node 'a' has no component of the field's type"},
        {{{"blob", "missing.txt"}}, "field 'Holder.blob': cannot open missing.txt"},
    };
    for (const auto& c : cases) {
        try {
            Build(c.fields);
            ADD_FAILURE() << "no error for " << c.fields.dump();
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << e.what() << "\nexpected: " << c.expected;
        }
    }
    try {
        scene.Instantiate(
            *SceneTemplate::FromJson(
                "t.json", {{"name", "x"},
                           {"children", {{{"name", "y"}, {"components", {{{"type", "Nope"}}}}}}}}),
            scene.Root());
        ADD_FAILURE();
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "t.json: node 'y', field 'type': unknown component type 'Nope'");
    }
}

}  // namespace
}  // namespace engine
