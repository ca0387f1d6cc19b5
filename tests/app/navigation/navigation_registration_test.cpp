/*
 * Checks the road from a scene description in JSON to a navigator that can show pages. The fixture
 * writes page templates to a folder on disk and builds a scene over it; its tests then load a root
 * holding a WindowsManager and an empty pages node, read the navigator's page list, request pages,
 * and look for the resulting nodes or log lines. One test also offers templates through an
 * injected PageTemplates, set up before the load, to see which source wins and when files are
 * read. The last test exercises PageTemplates alone, without a scene.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "app/navigation/navigation_registration.h"
#include "app/navigation/page_templates.h"
#include "app/navigation/windows_manager.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"

namespace {

namespace fs = std::filesystem;
using engine::log::Level;

// An assets folder of its own per test, with one page template.
struct AuthoredScene : ::testing::Test {
    fs::path dir;
    // The scene is built over the loop, the registry and the asset store, so they are declared
    // before it and outlive it.
    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::AssetStore> assets;
    std::unique_ptr<engine::Scene> scene;

    AuthoredScene() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / (std::string("nav_") + info->name());
        // Files left by a run that was cut short would be taken for this test's own: an old
        // later.json, for one, would hide a template that is read too early.
        fs::remove_all(dir);
        fs::create_directories(dir / "pages");
        // The stream is a temporary, so the file is written out and closed at the end of the
        // statement, before anything reads it.
        std::ofstream(dir / "pages/main_menu.json") << R"({"name": "menuTemplate"})";
        std::ofstream(dir / "pages/mods.json")
            << R"({"name": "modsTemplate", "children": [{"name": "fromMods"}]})";
        assets = std::make_unique<engine::AssetStore>(dir);
        scene = std::make_unique<engine::Scene>(loop, registry, *assets);
        // Registration comes before any Load, because the scene text names WindowsManager by its
        // registered type name.
        RegisterNavigationComponents(registry);
    }
    ~AuthoredScene() override {
        scene.reset();
        fs::remove_all(dir);
    }
    // A vector, so that `Load({entry})` is a list of one entry with every compiler.
    void Load(std::vector<nlohmann::json> pages) {
        // The core node comes before the pages node that its pagesRoot refers to, so the reference
        // has to be resolved to a node listed later.
        nlohmann::json root = {
            {"name", "root"},
            {"children",
             {{{"name", "core"},
               {"components",
                {{{"type", "WindowsManager"}, {"pagesRoot", "pages"}, {"pages", pages}}}}},
              {{"name", "pages"}}}}};
        // The name scene.json is a label for error messages; no such file is written to the
        // folder.
        scene->Load(*engine::SceneTemplate::FromJson("scene.json", root));
    }
    // Neither lookup is checked for null, so call this after a Load that succeeded.
    WindowsManager& Nav() { return *scene->Find("core")->GetComponent<WindowsManager>(); }
};

TEST_F(AuthoredScene, PagesAreReadByNameOrNumberAndTheirTemplatesLoaded) {
    // The second entry gives its type as a number: 9 has to come out as Versions, so renumbering
    // the page types breaks this test.
    Load({{{"type", "MainMenu"}, {"template", "pages/main_menu.json"}},
          {{"type", 9}, {"template", "pages/main_menu.json"}},
          {{"type", "Saving"}}});
    WindowsManager& nav = Nav();
    ASSERT_EQ(nav.pages.size(), 3u);
    EXPECT_EQ(nav.pages[0].type, PageType::MainMenu);
    EXPECT_EQ(nav.pages[1].type, PageType::Versions);
    // One template asset, loaded once, serves both entries.
    EXPECT_EQ(nav.pages[0].PageTemplate, nav.pages[1].PageTemplate);
    EXPECT_EQ(nav.pages[2].PageTemplate, nullptr);
    EXPECT_EQ(nav.pagesRoot, scene->Find("pages"));

    nav.ShowMainScreen();
    // The instance is found under the type's name, not under menuTemplate, the name its template
    // gives.
    EXPECT_NE(scene->Find("pages/MainMenu"), nullptr);

    // The entry without a template is allowed when loading and reported when requested.
    engine::log::CapturingSink sink;
    nav.ShowSavingPopup();
    EXPECT_TRUE(
        sink.Has(Level::Error, "Cannot find prefab for type <Saving> or type is incorrect!"));
}

TEST_F(AuthoredScene, BrokenEntriesFailTheLoadNamingTheField) {
    struct Case {
        const char* what;
        nlohmann::json entry;
        std::string message;
    };
    const std::vector<Case> cases{
        {"unknown type name", {{"type", "Main"}}, "unknown page type 'Main'"},
        {"type of another kind", {{"type", true}}, "expected a page type name or number"},
        {"missing template file",
         {{"type", "Mods"}, {"template", "pages/none.json"}},
         "pages/none.json: cannot open the file"},
        {"unknown key", {{"type", "Mods"}, {"prefab", "x"}}, "unknown page entry key 'prefab'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Load({c.entry});
            // This records a failure without leaving the loop, so the remaining cases still run on
            // the same scene.
            ADD_FAILURE() << "the load did not fail";
        } catch (const engine::LoadError& e) {
            // The three parts are sought separately, which leaves the wording between them free:
            // the label of the scene, the component's field, and the detail of this case.
            std::string text = e.what();
            EXPECT_NE(text.find("scene.json"), std::string::npos) << text;
            EXPECT_NE(text.find("WindowsManager.pages"), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
}

TEST_F(AuthoredScene, RegisteredTemplatesServeWhatTheAuthoredListLeavesOutOnFirstRequest) {
    PageTemplates registered;
    registered.Add(PageType::Mods, "pages/later.json");     // written after the scene's load
    registered.Add(PageType::MainMenu, "pages/mods.json");  // the authored entry wins
    registered.Add(PageType::Settings, "pages/none.json");  // cannot load
    engine::DependencyContainer container;
    container.Bind<PageTemplates>(&registered);
    scene->SetInjector(&container);
    engine::log::CapturingSink sink;
    Load({{{"type", "MainMenu"}, {"template", "pages/main_menu.json"}}});
    WindowsManager& nav = Nav();

    // Loading the scene reads no registered template: each is read when its page is requested.
    ASSERT_EQ(nav.pages.size(), 1u);
    EXPECT_FALSE(sink.Contains("Cannot load the template"));
    std::ofstream(dir / "pages/later.json")
        << R"({"name": "laterTemplate", "children": [{"name": "fromLater"}]})";

    nav.ShowMainScreen();
    ASSERT_NE(scene->Find("pages/MainMenu"), nullptr);
    // The child fromMods exists in mods.json alone, so its absence shows that the menu was built
    // from main_menu.json.
    EXPECT_EQ(scene->Find("pages/MainMenu/fromMods"), nullptr);
    nav.ShowModsScreen();
    EXPECT_NE(scene->Find("pages/Mods/fromLater"), nullptr);
    // A registered template that was served is added to the navigator's own list, behind the
    // authored entries.
    EXPECT_EQ(nav.pages.back().type, PageType::Mods);

    // A template that does not load is reported once, then as a page nothing serves.
    for (int request = 0; request < 2; ++request) {
        // The first request logs two errors, the failed load and the missing prefab; the second
        // logs just the missing prefab. That gives the counts 1 and 2 below.
        nav.ShowSettingsPopup();
        EXPECT_EQ(scene->Find("pages/Settings"), nullptr);
    }
    EXPECT_EQ(sink.Count(Level::Error,
                         "Cannot load the template of the page Settings: pages/none.json: cannot "
                         "open the file"),
              1);
    EXPECT_EQ(
        sink.Count(Level::Error, "Cannot find prefab for type <Settings> or type is incorrect!"),
        2);
}

TEST(PageTemplates, APageServedTwiceIsAnErrorNamingBothTemplates) {
    PageTemplates templates;
    templates.Add(PageType::Mods, "pages/mods.json");
    try {
        templates.Add(PageType::Mods, "pages/other_mods.json");
        ADD_FAILURE() << "the second template was taken";
    } catch (const engine::LoadError& e) {
        const std::string text = e.what();
        for (const char* part : {"Mods", "pages/mods.json", "pages/other_mods.json"})
            EXPECT_NE(text.find(part), std::string::npos) << text;
    }
    // The refused Add leaves the list as it was: one entry, still with the first path.
    ASSERT_EQ(templates.Entries().size(), 1u);
    EXPECT_EQ(*templates.Find(PageType::Mods), "pages/mods.json");
    EXPECT_EQ(templates.Find(PageType::Settings), nullptr);
}

}  // namespace
