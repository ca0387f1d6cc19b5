/*
 * Writes small asset folders to disk, runs AssetChecker::Check on them and compares the report it
 * returns. Templates come back as entries, each with its file, an ok flag and an error text, while
 * faults in the data files are listed apart as problems. The last test goes below the checker to
 * the detached scene build and shows that it fills in components without starting them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/app/asset_checker.h"
#include "engine/di/dependency_container.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "tests/fixtures/demo_components/demo_registration.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Emptied on construction and deleted on destruction, so no test sees files of another run. The
// name has to differ between folders alive at the same time in one process.
struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("modshelf_check_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    // Creates the parent folders first, so tests can write files in any order. The stream closes
    // within the statement, which leaves the text complete for the check that follows.
    void Write(const std::string& file, const std::string& text) const {
        fs::create_directories((path / file).parent_path());
        std::ofstream(path / file) << text;
    }
};

TEST(AssetChecker, ReportsEveryTemplateAndEachFailureWithItsPlace) {
    TempFolder folder("mixed");
    folder.Write("scene.json", R"({"name": "Root", "children": [{"name": "label",
        "components": [{"type": "Text", "text": "hi"}]}]})");
    folder.Write("pages/a_ok.json", R"({"name": "MainMenu", "components": [{"type": "Image"}]})");
    // From here on each file fails at a different point: a component type nobody registered, a
    // reference to a node that does not exist, a field of the wrong kind and text that is not
    // complete JSON.
    folder.Write("pages/b_unknown.json", R"({"name": "Mods", "children": [{"name": "list",
        "components": [{"type": "NoSuchWidget"}]}]})");
    folder.Write("pages/c_reference.json", R"({"name": "Install", "components": [
        {"type": "SnapPager", "content": "missing/content"}]})");
    folder.Write("pages/d_field.json", R"({"name": "Help", "components": [
        {"type": "Text", "fontSize": "large"}]})");
    folder.Write("pages/e_broken.json", R"({"name": )");
    folder.Write("pages/notes.txt", "not a template");

    const AssetCheckReport report = AssetChecker::Check(folder.path);
    std::vector<std::string> files;
    for (const auto& e : report.entries)
        files.push_back(e.file);
    // The scene comes first and the pages follow by path, which the letters in front of the names
    // pin down. The text file is absent because it is no template.
    EXPECT_EQ(files, (std::vector<std::string>{"scene.json", "pages/a_ok.json",
                                               "pages/b_unknown.json", "pages/c_reference.json",
                                               "pages/d_field.json", "pages/e_broken.json"}));
    // One bad file does not end the check: all four are counted, and the two good ones are still
    // reported as loaded.
    EXPECT_EQ(report.FailureCount(), 4);
    EXPECT_FALSE(report.AllLoaded());
    EXPECT_TRUE(report.entries[0].ok) << report.entries[0].error;
    EXPECT_TRUE(report.entries[1].ok) << report.entries[1].error;

    struct Expected {
        std::size_t index;
        std::vector<std::string> mentions;
    };
    // `index` is the place in the report's entries. Errors are searched for the names that lead a
    // reader to the fault, not compared whole, so their wording may change.
    const std::vector<Expected> failures{
        {2, {"b_unknown.json", "list", "NoSuchWidget"}},
        {3, {"c_reference.json", "missing/content"}},
        {4, {"d_field.json", "fontSize"}},
        {5, {"e_broken.json"}},
    };
    for (const auto& f : failures) {
        const auto& entry = report.entries[f.index];
        EXPECT_FALSE(entry.ok) << entry.file;
        for (const auto& m : f.mentions)
            EXPECT_NE(entry.error.find(m), std::string::npos) << entry.file << ": " << entry.error;
    }
}

// Parts are checked on their own and with each placement's overrides.
TEST(AssetChecker, ChecksPartsAndTheOverridesThatPlaceThem) {
    TempFolder folder("parts");
    folder.Write("scene.json", R"({"name": "Root"})");
    folder.Write("pages/parts/card.json", R"({"name": "card", "children": [{"name": "label",
        "components": [{"type": "Text", "text": "hi"}]}]})");
    // No page places this part, so its fault can only come to light because parts are also checked
    // by themselves.
    folder.Write("pages/parts/unplaced.json", R"({"name": "u", "components": [
        {"type": "Text", "fontSize": "large"}]})");
    // The same part is placed twice and only the second override is wrong. The error has to land
    // on this page and on node `bad`, while card.json itself stays ok.
    folder.Write("pages/list.json", R"({"name": "List", "children": [
        {"name": "good", "part": "pages/parts/card.json",
         "overrides": {"label": {"Text.text": "there"}}},
        {"name": "bad", "part": "pages/parts/card.json",
         "overrides": {"label": {"Text.fontSize": "huge"}}}]})");

    const AssetCheckReport report = AssetChecker::Check(folder.path);
    std::vector<std::string> files;
    for (const auto& e : report.entries)
        files.push_back(e.file);
    // Asserted, since the checks below index into the entries.
    ASSERT_EQ(files,
              (std::vector<std::string>{"scene.json", "pages/list.json", "pages/parts/card.json",
                                        "pages/parts/unplaced.json"}));
    EXPECT_TRUE(report.entries[0].ok) << report.entries[0].error;
    // Compared whole to fix the chain a reader follows: the page, the placing node, the part, the
    // node inside it and the field.
    EXPECT_EQ(report.entries[1].error,
              "pages/list.json: node 'bad' places part 'pages/parts/card.json': override of node "
              "'label', field 'Text.fontSize': expected a number");
    EXPECT_TRUE(report.entries[2].ok) << report.entries[2].error;
    // The empty node name stands for the template's root: nodes are named by their path below it,
    // so the root's own name "u" does not appear.
    EXPECT_NE(report.entries[3].error.find("pages/parts/unplaced.json: node '', field "
                                           "'Text.fontSize'"),
              std::string::npos)
        << report.entries[3].error;
}

// Files built to break the checker each end as one report naming the file: nesting a stack's
// depth deep (through nodes or inside a field), a number where a name goes, a screenshot list
// whose id is past the range of any number.
TEST(AssetChecker, DeepOrWronglyTypedFilesAreEachOneProblemNotACrash) {
    TempFolder folder("hostile");
    const std::size_t deep = 100000;
    std::string nodes = R"({"name": "Settings", "children": [)";
    // Each turn opens an object and an array, so the file nests about 200,000 levels deep, far
    // past the limit of 1024. The second loop closes them, and the final "]}" added on writing
    // closes the root.
    for (std::size_t i = 0; i < deep; ++i)
        nodes += R"({"name": "n", "children": [)";
    for (std::size_t i = 0; i < deep; ++i)
        nodes += "]}";
    folder.Write("scene.json", R"({"name": "Root"})");
    folder.Write("pages/a_deep_nodes.json", nodes + "]}");
    // Here the depth sits inside one field's value and not in the tree of nodes, so a limit on
    // nodes alone would miss it.
    folder.Write("pages/b_deep_value.json",
                 R"({"name": "Help", "components": [{"type": "Text", "text": )" +
                     std::string(deep, '[') + std::string(deep, ']') + "}]}");
    // One number stands in for a name directly under the root, another beside the node that the
    // reference "scrollSnap/c" has to find, so a search by name meets it as well.
    folder.Write("pages/c_number_name.json", R"({"name": "Settings", "children": [{"name": 5},
        {"name": "scrollSnap", "components": [{"type": "SnapPager", "content": "scrollSnap/c"}],
         "children": [{"name": 7}, {"name": "c", "children": [
           {"name": "p", "components": [{"type": "Text", "text": "English"}]}]}]}]})");
    folder.Write("strings/translations.csv", "key,en\nlang_name,English\n");
    folder.Write("data/mods.json", R"({"data": []})");
    // The id in the file name has 30 digits where a 64-bit integer holds at most 20. It has to end
    // as an id that matches no mod, not as a failed conversion.
    folder.Write("data/mod_images_123456789012345678901234567890.json", R"({"data": []})");

    const AssetCheckReport report = AssetChecker::Check(folder.path);
    // Three pages and the scene; the csv and the data files get no entries.
    ASSERT_EQ(report.entries.size(), 4u);
    EXPECT_TRUE(report.entries[0].ok) << report.entries[0].error;
    const std::vector<std::vector<std::string>> failures{
        {"a_deep_nodes.json", "nested deeper than 1024 levels"},
        {"b_deep_value.json", "nested deeper than 1024 levels"},
        {"c_number_name.json", "'name'"},
    };
    for (std::size_t i = 0; i < failures.size(); ++i) {
        // Entry 0 is the scene, so failure 0 belongs to entry 1.
        const auto& entry = report.entries[i + 1];
        EXPECT_FALSE(entry.ok) << entry.file;
        for (const auto& m : failures[i])
            EXPECT_NE(entry.error.find(m), std::string::npos) << entry.file << ": " << entry.error;
    }
    std::string lines;
    for (const auto& p : report.problems)
        lines += p.Line() + "\n";
    ASSERT_EQ(report.problems.size(), 1u) << lines;
    EXPECT_EQ(report.problems[0].Line(),
              "data/mod_images_123456789012345678901234567890.json: id: no mod in data/mods.json "
              "has this id");
}

TEST(AssetChecker, AMissingSceneFails) {
    TempFolder folder("empty");
    const AssetCheckReport report = AssetChecker::Check(folder.path);
    // A folder without a scene still yields one failed entry, so a mistyped path cannot pass as a
    // folder with nothing to check.
    ASSERT_EQ(report.entries.size(), 1u);
    EXPECT_EQ(report.entries[0].file, "scene.json");
    EXPECT_FALSE(report.AllLoaded());
}

TEST(AssetChecker, TheDemoAssetsLoad) {
    // The path is relative, so the test program has to start in the folder that holds `tests`. The
    // second argument adds the component types that the demo uses.
    const AssetCheckReport report =
        AssetChecker::Check("tests/fixtures/demo", RegisterDemoComponents);
    for (const auto& e : report.entries)
        EXPECT_TRUE(e.ok) << e.file << ": " << e.error;
}

// The checker builds detached: fields and references are set, but no step of the lifecycle runs
// and nothing is injected, so checking cannot start the app's work.
struct Recorder : engine::Component {
    // Static because the registry makes the components and the test cannot hand an instance
    // anything beforehand. The hooks use it unchecked, so it must be set before one of them can
    // run.
    static inline std::vector<std::string>* steps = nullptr;
    engine::SceneObject* other = nullptr;
    // Filled by injection alone, so it tells whether that step ran.
    int* injected = nullptr;
    int value = 0;
    void OnCreate() override { steps->push_back("create"); }
    void OnActivate() override { steps->push_back("activate"); }
};

TEST(SceneBuildDetached, SetsFieldsAndReferencesWithoutLifecycleOrInjection) {
    std::vector<std::string> steps;
    Recorder::steps = &steps;
    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    registry.Register<Recorder>("Recorder")
        .Field("other", &Recorder::other)
        .Field("value", &Recorder::value)
        .Inject("injected", &Recorder::injected, "int");
    engine::AssetStore assets(".");
    int service = 7;
    engine::DependencyContainer container;
    // The service is bound on purpose: the pointer staying null then means that injection was
    // skipped, not that there was nothing to inject.
    container.Bind<int>(&service);
    engine::Scene scene(loop, registry, assets, &container);

    // `a` refers to its sibling `b`, which comes after it, so references can only be resolved once
    // all nodes exist.
    auto tmpl = engine::SceneTemplate::FromJson("t.json", nlohmann::json::parse(R"({
        "name": "Top", "children": [
          {"name": "a", "components": [{"type": "Recorder", "other": "b", "value": 3}]},
          {"name": "b"}]})"));
    auto built = scene.BuildDetached(*tmpl);
    ASSERT_TRUE(built);
    auto* recorder = built->Find("a")->GetComponent<Recorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->value, 3);
    EXPECT_EQ(recorder->other, built->Find("b"));
    EXPECT_EQ(recorder->injected, nullptr);
    EXPECT_FALSE(recorder->IsCreated());
    // The tree belongs to no scene, and the scene's root has gained no child.
    EXPECT_EQ(built->OwnerScene(), nullptr);
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
    // Frames are run in case the build had left lifecycle steps waiting for the next one.
    loop.RunFrames(2);
    EXPECT_TRUE(steps.empty());

    // Detached or not, an unknown component type throws, which is what lets a check notice it.
    EXPECT_THROW(scene.BuildDetached(*engine::SceneTemplate::FromJson(
                     "bad.json", nlohmann::json::parse(R"({"components": [{"type": "Nope"}]})"))),
                 engine::LoadError);
    // The vector is local to this test, so the static pointer must not be left aiming at it.
    Recorder::steps = nullptr;
}

}  // namespace
}  // namespace desktop
