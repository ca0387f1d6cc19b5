/*
 * Turns JSON node trees into scene objects and checks the values, the references and the wording
 * of load errors. The registry maps type and field names to members, the asset store turns path
 * strings into shared assets, and building the template brings both together. The fixture's Build
 * puts the given fields on a Holder at the root of a fixed tree, so a case states just what it is
 * about. Faults are expected as a LoadError whose text leads to the file, node and field. The last
 * test reads real files through an AssetStore in a temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_template.h"

namespace engine {
namespace {

// The count tells the two instances of the fixed tree apart: 3 at "a/b" and 4 at "c". One test
// also loads this type as an asset.
class Target : public Component {
  public:
    int count = 0;
};
struct Blob {
    std::string text;
};
// Has a member for each kind of field the tests read. Raw pointers are filled from node paths
// inside the instance, shared pointers from asset paths.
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
    // Not among the fields registered for "Holder"; the malformed input test registers it under a
    // second type name.
    std::shared_ptr<Target> clip;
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
        // Opens no file: the text is made from the path, so "x.txt" gives "loaded x.txt". The
        // error for "missing.txt" names no node or field, which leaves it to the scene's building
        // code to add them.
        assets.RegisterLoader<Blob>([](AssetStore&, const std::string& path) {
            if (path == "missing.txt")
                throw LoadError("cannot open missing.txt");
            return std::make_shared<Blob>(Blob{"loaded " + path});
        });
    }
    // Copies the fields to add the type, then builds page with children a and c, and b under a.
    // Paths in the fields start below page: "a/b", not "page/a/b".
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
    // A node path gives the object itself. The same kind of path in "target" gives the component
    // of the field's type on that node.
    EXPECT_EQ(h->node, page.Find("a/b"));
    ASSERT_NE(h->target, nullptr);
    EXPECT_EQ(h->target->count, 4);
    ASSERT_EQ(h->targets.size(), 2u);
    // The list keeps the order of its paths: "a/b" with count 3 comes first.
    EXPECT_EQ(h->targets[0]->count, 3);
    EXPECT_EQ(h->blob->text, "loaded x.txt");
}

TEST_F(LoaderTest, ErrorsNameTheFileTheNodeAndTheField) {
    struct Case {
        nlohmann::json fields;
        std::string expected;
    };
    // The root's path is empty, hence "node ''". 1.5 must be refused for an int, not cut to 1.
    // Node "a" exists but carries no Target, which is a different error from a path that leads
    // nowhere.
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
            // A search inside the message, because just the first case spells out the file and
            // node in front of the field.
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
        // The whole message is compared here. The child of the root "x" is called 'y', without the
        // root's name.
        EXPECT_STREQ(e.what(), "t.json: node 'y', field 'type': unknown component type 'Nope'");
    }
}

// Malformed input of every kind ends as the one LoadError naming the file, node and field, never
// as a crash or another exception type.
TEST_F(LoaderTest, MalformedInputOfAnyKindIsALoadErrorNamingWhere) {
    // Opens 11000 nodes inside each other, puts an empty node in the middle and closes them all,
    // which makes valid JSON with a very deep tree.
    std::string deep;
    for (int i = 0; i < 11000; ++i)
        deep += R"({"name": "n", "children": [)";
    deep += "{}";
    for (int i = 0; i < 11000; ++i)
        deep += "]}";
    const std::string tooLong(5000, 'x');
    // Loaders that use the throwing file system calls, as the sound loader does.
    assets.RegisterLoader<Target>([](AssetStore& store, const std::string& path) {
        // For a name too long for the file system this call throws a filesystem_error instead of
        // returning false. The test expects that to arrive as a LoadError too.
        if (!std::filesystem::is_regular_file(store.Resolve(path)))
            throw LoadError(path + ": no such file");
        return std::make_shared<Target>();
    });
    // The same class under a second name with one field, so "clip" is known to "Sounding" and not
    // to "Holder".
    registry.Register<Holder>("Sounding").Field("clip", &Holder::clip);
    struct Case {
        const char* name;
        std::string json;
        std::string expected;
    };
    // A child without a usable name adds an empty last part, so below "a" the path reads 'a/'.
    // 99999999999 is beyond a 32-bit int, whose largest value is 2147483647, and 1e300 is beyond a
    // float, which ends near 3.4e38.
    std::vector<Case> cases = {
        {"DeepNesting", deep,
         "t.json: node 'n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n"},
        {"NumericChildName", R"({"children": [{"name": 5}]})",
         "t.json: node '', field 'name': expected a string"},
        {"ChildNameAList",
         R"({"name": "p", "children": [{"name": "a", "children": [{"name": []}]}]})",
         "t.json: node 'a/', field 'name': expected a string"},
        {"AssetPathTooLong",
         R"({"children": [{"name": "s", "components": [{"type": "Sounding", "clip": ")" + tooLong +
             R"("}]}]})",
         "t.json: node 's', field 'Sounding.clip': " + tooLong},
        {"NumberOutOfRange",
         R"({"name": "p", "components": [{"type": "Holder", "number": 99999999999}]})",
         "t.json: node '', field 'Holder.number': the number is out of range"},
        {"FloatOutOfRange", R"({"components": [{"type": "Holder", "ratio": 1e300}]})",
         "t.json: node '', field 'Holder.ratio': the number is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands outside the try, so each text has to pass the parser and FromJson and fail while
        // the tree is built.
        auto tmpl = SceneTemplate::FromJson("t.json", nlohmann::json::parse(c.json));
        try {
            scene.BuildDetached(*tmpl);
            ADD_FAILURE() << "no error";
        } catch (const LoadError& e) {
            // rfind from position 0 tests for a prefix. The messages for the deep tree and the
            // long path go on well past the part given here.
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a LoadError: " << e.what();
        }
    }
}

TEST(AssetStoreTest, AFileThatCannotBeReadIsALoadErrorNamingIt) {
    auto folder =
        std::filesystem::temp_directory_path() / ("modshelf-assets-" + std::to_string(::getpid()));
    // Makes a folder with the name of a file: the path exists and still cannot be read as JSON.
    // The call also creates the temporary folder around it.
    std::filesystem::create_directories(folder / "scene.json");
    AssetStore store(folder);
    struct Case {
        std::string path;
        std::string expected;
    };
    for (const Case& c : {Case{"scene.json", "scene.json: cannot open the file: it is a folder"},
                          Case{std::string(5000, 'y') + ".json", "cannot open the file"},
                          Case{"absent.json", "absent.json: cannot open the file"}}) {
        try {
            store.ReadJson(c.path);
            ADD_FAILURE() << "no error for " << c.path.substr(0, 20);
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a LoadError: " << e.what();
        }
    }
    // Reached after failed checks too, since EXPECT and ADD_FAILURE do not leave the test.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
