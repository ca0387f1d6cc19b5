/*
 * Runs script text through ParseScript and ScriptRunner against an AppScriptHost that sits on a
 * real scene, then checks the outcome, the widgets and the input state. HostWorld builds the whole
 * chain in its constructor: stores and bindings first, then the scene, the UI, the nodes and last
 * the host. A test may run several scripts on one world, and what the first leaves behind, such as
 * a focused field or a tap count, is still there for the next. The navigator, preference store and
 * log sink are optional, which lets tests reach the answers the host gives when one is lacking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/navigation/navigation_registration.h"
#include "app/navigation/windows_manager.h"
#include "desktop/app/app_script_host.h"
#include "desktop/app/desktop_registration.h"
#include "desktop/automation/script.h"
#include "desktop/automation/script_runner.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/draw/font_library.h"
#include "engine/ui/draw/texture_cache.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "tests/fixtures/demo_components/demo_registration.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Anchors and pivot are all zero, so x and y place the rect's corner and the centre follows by
// adding half the size. The button at (100, 100) sized 200 by 80 therefore has its centre at (200,
// 140), the point a tap aims at and a failure message quotes.
json At(float x, float y, float w, float h) {
    return {{"anchorMin", {0, 0}},
            {"anchorMax", {0, 0}},
            {"pivot", {0, 0}},
            {"position", {x, y}},
            {"size", {w, h}}};
}

// The process id keeps test programs running side by side apart. Within one process the name alone
// tells folders apart, so two that are in use together need different names: a second call with
// the same name wipes the first.
fs::path FreshFolder(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("modshelf_host_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Makes `pages` too, because an output stream does not create missing folders and the
    // HostWorld constructor writes a template there.
    fs::create_directories(dir / "pages");
    return dir;
}

// A button that counts into "status", a pager of three panels whose centred one "page" shows,
// a node without area, one off the screen and, when asked, a page navigator. Built the way the
// desktop program builds its start scene: under the scene root, with the UI made first.
struct HostWorld {
    fs::path dir;
    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::AssetStore> assets;
    engine::TextureCache textures{"."};
    engine::DependencyContainer container;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::UiSystem> ui;
    // Points at a node inside `scene`, so it is of use only until the scene is reset.
    engine::SceneObject* top = nullptr;
    // The paths the screenshot callback was given, in order; no picture is written.
    std::vector<fs::path> saved;
    std::unique_ptr<AppScriptHost> host;

    // `prefs` and `log` may be null. They are kept by the caller, and the tests declare them
    // before the world so that they outlive it.
    HostWorld(const std::string& name, bool withNavigator, engine::PreferenceStore* prefs,
              const engine::log::CapturingSink* log)
        : dir(FreshFolder(name)) {
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // anything loads it.
        std::ofstream(dir / "pages" / "menu.json")
            << R"({"name": "MainMenu", "rect": {"stretch": true}})";
        assets = std::make_unique<engine::AssetStore>(dir);
        engine::RegisterUiComponents(registry);
        RegisterDemoComponents(registry);
        RegisterNavigationComponents(registry);
        container.Bind<engine::TextureCache>(&textures);
        // One font set for every case: finding fonts takes a while.
        static engine::FontLibrary fonts;
        container.Bind<engine::FontLibrary>(&fonts);
        scene = std::make_unique<engine::Scene>(loop, registry, *assets, &container);
        ui = std::make_unique<engine::UiSystem>(*scene, nullptr);
        // The input object belongs to the UI system, which itself needs the scene, so this binding
        // cannot join the earlier ones. It still has to come before Instantiate, where the
        // components that may ask for it are made.
        container.Bind<engine::UiInput>(&ui->Input());

        json panels = json::array();
        for (int i = 1; i <= 3; ++i) {
            panels.push_back({{"name", "panel" + std::to_string(i)},
                              {"rect", {{"stretch", true}}},
                              {"components", {{{"type", "Image"}}}}});
        }
        // Scripts and component fields name these nodes by path below Top, as in "field/text", so
        // renaming one breaks both. `away` has its centre at 600 + 50 and 300 + 50, the (650, 350)
        // a failing tap reports. `pages` stays empty until a navigator fills it.
        json children = {
            {{"name", "button"},
             {"rect", At(100, 100, 200, 80)},
             {"components",
              {{{"type", "Image"}},
               {{"type", "Button"}},
               {{"type", "DemoTapCounter"}, {"label", "status"}}}}},
            {{"name", "status"},
             {"rect", At(0, 200, 540, 40)},
             {"components", {{{"type", "Text"}, {"text", "none"}}}}},
            {{"name", "flat"}, {"rect", At(10, 300, 0, 0)}},
            {{"name", "away"}, {"rect", At(600, 300, 100, 100)}},
            {{"name", "pager"},
             {"rect", At(20, 400, 500, 300)},
             {"components",
              {{{"type", "SnapPager"}, {"content", "pager/content"}},
               {{"type", "DemoPageIndicator"}, {"pager", "pager"}, {"label", "page"}}}},
             {"children",
              {{{"name", "content"}, {"rect", {{"stretch", true}}}, {"children", panels}}}}},
            {{"name", "page"}, {"rect", At(0, 720, 540, 40)}, {"components", {{{"type", "Text"}}}}},
            {{"name", "pages"}, {"rect", {{"stretch", true}}}},
            {{"name", "field"},
             {"rect", At(20, 800, 500, 72)},
             {"components", {{{"type", "TextField"}, {"label", "field/text"}}}},
             {"children",
              {{{"name", "text"},
                {"rect", {{"stretch", true}}},
                {"components", {{{"type", "Text"}}}}}}}},
        };
        json topNode = {{"name", "Top"}, {"rect", {{"stretch", true}}}, {"children", children}};
        // Without this component the scene is otherwise the same, and stack conditions fail as
        // unavailable.
        if (withNavigator) {
            topNode["components"] = {
                {{"type", "WindowsManager"},
                 {"pagesRoot", "pages"},
                 {"pages", {{{"type", "MainMenu"}, {"template", "pages/menu.json"}}}}}};
        }
        top = &scene->Instantiate(*engine::SceneTemplate::FromJson("top.json", topNode),
                                  scene->Root());
        // The host advances time itself through the first callback, so a script that waits needs
        // no loop around it. The second callback only records the path and reports success.
        host = std::make_unique<AppScriptHost>(
            *top, loop.Clock(), ui->Input(), ui->Scaler(), [this] { loop.RunFrame(); },
            [this](const fs::path& file, std::string&) {
                saved.push_back(file);
                return true;
            },
            prefs, log);
        loop.RunFrame();
    }
    // Takes things down from user to used: the host refers to the UI and the nodes, the UI to the
    // scene, the scene to the members that are destroyed after this body. The explicit resets also
    // make sure that nothing of the scene is left when the folder is deleted.
    ~HostWorld() {
        host.reset();
        ui.reset();
        scene.reset();
        fs::remove_all(dir);
    }

    // A text that does not parse is marked as a test failure here. Returning a failed outcome
    // alone would let a mistyped script satisfy a test that expects failure. Each call has a new
    // runner but the same host.
    ScriptOutcome Run(const std::string& text) {
        auto parse = ParseScript("t.script", text);
        if (!parse.script) {
            ADD_FAILURE() << parse.error;
            return {false, parse.error};
        }
        ScriptRunner runner(*host);
        return runner.Run(*parse.script);
    }
};

TEST(AppScriptHost, ScriptTapsAndSwipesTheWidgets) {
    HostWorld world("widgets", false, nullptr, nullptr);
    // A swipe to negative x brings the next panel and one to positive x the previous. The page
    // text is awaited with `until`, since the pager may need some frames to settle after the
    // finger lifts.
    auto outcome = world.Run(
        "expect text status \"none\"\n"
        "tap button\n"
        "expect text status \"Taps: 1\"\n"
        "expect text page \"Panel 1 of 3\"\n"
        "swipe pager -300 0\n"
        "until text page \"Panel 2 of 3\" 2\n"
        "swipe pager -300 0\n"
        "until text page \"Panel 3 of 3\" 2\n"
        "swipe pager 300 0\n"
        "until text page \"Panel 2 of 3\" 2\n"
        "screenshot " +
        (world.dir / "shots" / "a.png").string() + "\n");
    EXPECT_TRUE(outcome.ok) << outcome.failure;
    ASSERT_EQ(world.saved.size(), 1u);
    EXPECT_EQ(world.saved[0], world.dir / "shots" / "a.png");
    // The host makes the folder before the picture is written.
    EXPECT_TRUE(fs::is_directory(world.dir / "shots"));
}

TEST(AppScriptHost, FailuresNameTheLineAndWhatWasSeen) {
    engine::log::CapturingSink log;
    // The sink is given but no navigator or preferences, so the log case fails for want of a
    // matching line while the stack and pref cases fail as unavailable.
    HostWorld world("failures", false, nullptr, &log);
    struct Case {
        std::string line;
        std::string seen;
    };
    // The cases share one world and run in this order. The last relies on none before it having
    // focused the text field.
    const std::vector<Case> cases{
        {"tap flat", "the node has no area on screen"},
        {"tap away", "the node's centre (650, 350) is off the screen"},
        {"swipe flat 10 0", "the node has no area on screen"},
        {"tap nothing/here", "no such node"},
        {"expect stack MainMenu", "unavailable: this scene has no page navigator"},
        {"expect pref soundLv \"1\"", "unavailable: this run has no preference store"},
        {"expect log \"never logged\"", "no log line contains it"},
        {"expect text button \"x\"", "no text on the matching nodes"},
        {"type ruby", "no text field has the focus"},
    };
    for (const auto& c : cases) {
        auto outcome = world.Run("frames 1\n" + c.line + "\n");
        EXPECT_FALSE(outcome.ok) << c.line;
        EXPECT_EQ(outcome.failure.rfind("t.script:2: " + c.line + ": ", 0), 0u) << outcome.failure;
        EXPECT_NE(outcome.failure.find(c.seen), std::string::npos) << outcome.failure;
    }
    // A tap that failed pressed nothing.
    EXPECT_FALSE(world.ui->Input().IsPointerDown());
}

// `type` reaches the field a tap focused, as a keyboard would; a tap elsewhere takes the focus
// away again, and typing then fails instead of going nowhere.
TEST(AppScriptHost, TypeSendsTextToTheFocusedField) {
    HostWorld world("type", false, nullptr, nullptr);
    auto outcome = world.Run(
        "tap field\n"
        "type \"ru\"\n"
        "type \"by <link=x>\"\n"
        "expect text field/text \"ruby <link=x>\"\n"
        "tap button\n");
    EXPECT_TRUE(outcome.ok) << outcome.failure;
    // A separate run shows that focus lives in the UI and not in the runner: the tap on the button
    // ended it for later scripts too.
    outcome = world.Run("type more\n");
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.failure.find("no text field has the focus"), std::string::npos)
        << outcome.failure;
}

// A notch over the button: a finger cannot reach it there, so the tap fails and presses nothing;
// once the safe area leaves the button free it is tapped.
TEST(AppScriptHost, ATapOutsideTheSafeAreaFails) {
    HostWorld world("safe-area", false, nullptr, nullptr);
    // The button covers 100 to 180 down the screen and is tapped at 140. An inset of 150 hides
    // that point but leaves the lowest 30 units free, so the centre decides, not whether some part
    // can be reached.
    world.ui->Scaler().SetSafeAreaInsets({0.0f, 150.0f, 0.0f, 0.0f});
    auto outcome = world.Run("frames 1\ntap button\n");
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.failure.find("the node's centre (200, 140) lies outside the safe area"),
              std::string::npos)
        << outcome.failure;
    EXPECT_FALSE(world.ui->Input().IsPointerDown());
    world.ui->Scaler().SetSafeAreaInsets({0.0f, 100.0f, 0.0f, 0.0f});
    // The first condition proves that the refused tap was not counted late; the inset now ends
    // exactly where the button begins.
    outcome =
        world.Run("expect text status \"none\"\ntap button\nexpect text status \"Taps: 1\"\n");
    EXPECT_TRUE(outcome.ok) << outcome.failure;
}

TEST(AppScriptHost, BackStackReadsTheNavigator) {
    HostWorld world("navigator", true, nullptr, nullptr);
    auto empty = world.host->BackStack();
    // A value holding an empty list means a navigator with no page shown, which is not the same as
    // having no value.
    ASSERT_TRUE(empty.value);
    EXPECT_TRUE(empty.value->empty());

    world.top->GetComponent<WindowsManager>()->ShowMainScreen();
    auto shown = world.host->BackStack();
    ASSERT_TRUE(shown.value);
    EXPECT_EQ(*shown.value, std::vector<std::string>{"MainMenu"});
    auto outcome = world.Run("expect stack MainMenu\nexpect active **/MainMenu\n");
    EXPECT_TRUE(outcome.ok) << outcome.failure;
}

TEST(AppScriptHost, PreferencesAndLogLinesAsConditionsSeeThem) {
    const fs::path prefsDir = FreshFolder("prefs");
    engine::PreferenceStore prefs(prefsDir / "preferences.json");
    prefs.SetFloat("soundLv", 0.5f);
    prefs.SetString("locale", "ru");
    engine::log::CapturingSink log;
    HostWorld world("prefs_log", false, &prefs, &log);
    engine::log::Info("installer: hello from the test");

    // Conditions compare text, so the float 0.5 has to come out as "0.5" without trailing zeros.
    auto outcome = world.Run(
        "expect pref soundLv \"0.5\"\n"
        "expect pref locale \"ru\"\n"
        "expect log \"hello from the test\"\n");
    EXPECT_TRUE(outcome.ok) << outcome.failure;

    // A key that was never set does not pass for an empty string.
    auto absent = world.Run("expect pref lastModName \"\"\n");
    EXPECT_FALSE(absent.ok);
    EXPECT_NE(absent.failure.find("absent"), std::string::npos) << absent.failure;
    fs::remove_all(prefsDir);
}

TEST(AppScriptHost, BackPressesTheBackKeyAndRunsAFrame) {
    HostWorld world("back", false, nullptr, nullptr);
    int backs = 0;
    world.ui->Input().BackKey().Add([&] { ++backs; });
    // Read after the constructor's own frame, so the difference counts only what Back runs.
    const auto before = world.loop.Clock().FrameCount();
    world.host->Back();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(world.loop.Clock().FrameCount(), before + 1);
}

}  // namespace
}  // namespace desktop
