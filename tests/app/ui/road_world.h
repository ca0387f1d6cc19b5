// The page world with the install road's pages served from small templates written in code: the
// mods list (three entries), the description page, the versions and watch-ad popups, the install
// and result pages, the settings page, and stand-ins for the main menu, the saving popup and the
// message popup (which records the keys it is shown with). The game bridge runs on the desktop
// plugin stand-in, the UI's layout pass runs (pagers move), and the string table has the mods'
// texts in three languages. UI thread only; the plugin reports on its own worker.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/catalog/mod_descriptions_so.h"
#include "app/game/minecraft_plugin.h"
#include "app/navigation/i_base_page.h"
#include "app/ui/pages/description/app_description_screen_controller.h"
#include "app/ui/pages/install/install_screen_controller.h"
#include "app/ui/pages/install/install_screen_result_controller.h"
#include "app/ui/pages/settings/settings_page_controller.h"
#include "app/ui/pages/versions/versions_popup_controller.h"
#include "desktop/plugin/plugin_minecraft.h"
#include "engine/os/external_file_opener.h"
#include "engine/os/java_bridge.h"
#include "engine/storage/app_paths.h"
#include "engine/ui/draw/texture_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/app/ui/page_world.h"

namespace road_testing {

using pages_testing::ButtonNode;
using pages_testing::PageNode;
using pages_testing::PageWorld;
using Names = std::vector<std::string>;

// The message popup's stand-in: records the key of every showing.
class MessageProbe : public engine::Component, public IBasePage {
  public:
    std::vector<std::string> keys;
    void Init(std::shared_ptr<PageConfig> cfg) override {
        keys.push_back(cfg->ReadString("locKey"));
    }
};

inline nlohmann::json Node(const std::string& name, nlohmann::json components,
                           nlohmann::json children = nlohmann::json::array()) {
    return {
        {"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
inline nlohmann::json Box(float w, float h) {
    return {{"anchorMin", {0, 0}},
            {"anchorMax", {0, 0}},
            {"pivot", {0, 0}},
            {"position", {0, 0}},
            {"size", {w, h}}};
}

// A string table with three locales and the texts of mods 0 to 4.
inline std::string RoadStrings() {
    std::string csv = "key,en,ru,de\n";
    for (int n = 1; n <= 5; ++n) {
        const std::string s = std::to_string(n);
        csv += "mod_title_" + s + ",Title " + s + ",Titul " + s + ",Titel " + s + "\n";
        csv += "mod_descr_" + s + ",About " + s + ",O " + s + ",Uber " + s + "\n";
        csv += "versions_" + s + ",Versions " + s + ",Versii " + s + ",Versionen " + s + "\n";
    }
    return csv;
}

struct RoadOptions {
    bool gameInstalled = true;
    // False: the game-side plugin is missing from the package, so every call to it fails.
    bool withPlugin = true;
    // The program the file opener starts; empty for one that records what it is given.
    std::string openWith;
    // Language panels on the settings page (the table has three locales).
    int languagePanels = 3;
    // The add-on file names of the catalog, mod id order.
    std::vector<std::string> catalog = {"4_Dragons.mcaddon", "12_Big_Cars.mcpack",
                                        "7_Mobs.mcaddon"};
    std::vector<std::pair<std::string, std::string>> stored;
    // The description page names no screenshot lists: each record names its own,
    // "road/images_<id>.json".
    bool imagesFromCatalog = false;
};

struct RoadWorld {
    explicit RoadWorld(RoadOptions options = {})
        : world(pages_testing::PageWorldOptions{
              .stored = options.stored, .registerMore = [](engine::ComponentRegistry& registry) {
                  registry.Register<MessageProbe>("MessageProbe");
              }}) {
        world.localization = engine::LocalizationService(
            *engine::ParseStringTable("Translations", RoadStrings(), "road.csv").table, "en");

        // The game bridge on the desktop plugin stand-in; the opener records what it opens.
        engine::test::WriteFile(paths.packagedAssetsFolder / "addons" / "4_Dragons.mcaddon",
                                "dragon bytes");
        engine::test::WriteFile(paths.packagedAssetsFolder / "addons" / "12_Big_Cars.mcpack",
                                "car bytes");
        if (options.gameInstalled)
            std::filesystem::create_directories(gameDir);
        if (options.withPlugin)
            plugin = desktop::RegisterPluginMinecraft(bridge, {gameDir, paths.downloadsFolder, {}});
        bridge.SetHostActivity(engine::JavaObject::Instance("android.app.Activity"));
        if (options.openWith.empty())
            options.openWith =
                engine::test::WriteRecordingProgram(world.folder.Path() / "open.sh", openedRecord)
                    .string();
        opener = std::make_unique<engine::ExternalFileOpener>(options.openWith, "");
        world.container.Bind<engine::JavaBridge>(&bridge);
        world.container.Bind<engine::ExternalFileOpener>(opener.get());
        world.container.Bind<engine::AppPaths>(&paths);
        world.container.Bind<engine::TextureCache>(&textures);

        auto catalog = std::make_shared<ModDescriptionsSO>();
        for (const std::string& name : options.catalog) {
            catalog->data.push_back({name});
            if (options.imagesFromCatalog)
                catalog->data.back().images =
                    "road/images_" + std::to_string(catalog->data.size() - 1) + ".json";
        }
        world.appCore->modDescriptions = catalog;

        AddPages(options.languagePanels, options.imagesFromCatalog);

        // A click that lasts longer than the waits of these tests, so that a test can tell
        // whether a click came with a commit that happened a while ago.
        pages_testing::WriteClickWav(world.folder.Path() / "long_click.wav", 8000 * 5);
        world.sounds->clickClip =
            std::make_shared<engine::AudioClip>(world.folder.Path() / "long_click.wav");
    }
    ~RoadWorld() { ui.reset(); }

    void AddPages(int languagePanels, bool imagesFromCatalog) {
        auto plain = [](const char* name) {
            return PageNode(name,
                            {{{"type", "BaseScreenController"}}, {{"type", "BaseScreenView"}}});
        };
        world.AddPage(PageType::MainMenu, plain("menu"));
        world.AddPage(PageType::Saving, plain("saving"));
        world.AddPage(
            PageType::Instruction,
            PageNode("instruction",
                     {{{"type", "BaseScreenController"}},
                      {{"type", "BaseScreenViewWithClose"}, {"closeButton", "closeButton"}}},
                     {ButtonNode("closeButton")}));
        world.AddPage(PageType::Message, PageNode("message", {{{"type", "MessageProbe"}}}));

        nlohmann::json entries = nlohmann::json::array();
        for (int id = 0; id < 3; ++id) {
            const std::string name = "mod_" + std::to_string(id);
            entries.push_back(Node(name,
                                   {{{"type", "ModSelectScrollViewItem"},
                                     {"modId", id},
                                     {"descriptionButton", name + "/descriptionButton"}}},
                                   nlohmann::json::array({ButtonNode("descriptionButton")})));
        }
        world.AddPage(PageType::Mods, PageNode("mods",
                                               {{{"type", "BaseScreenControllerWithHeader"}},
                                                {{"type", "BaseScreenViewWithHeader"}}},
                                               entries));

        nlohmann::json descriptionPage = PageNode(
            "description",
            {{{"type", "AppDescriptionScreenController"}},
             {{"type", "AppDescriptionScreenView"},
              {"closeButton", "closeButton"},
              {"nextButton", "nextButton"},
              {"contentScroll", "contentScroll"},
              {"contentSizeFitter", "contentScroll/content"},
              {"itemTemplate", "road/screenshot_panel.json"},
              {"headerText", "headerText"},
              {"descriptionText", "contentScroll/content/descriptionText"},
              {"scrollSnap", "scrollSnap"}}},
            {ButtonNode("closeButton"), ButtonNode("nextButton"),
             Node("headerText", {{{"type", "Text"}}}),
             Node("contentScroll", {{{"type", "ScrollView"}}},
                  nlohmann::json::array({Node(
                      "content", {{{"type", "ContentSizeFitter"}}},
                      nlohmann::json::array({Node("descriptionText", {{{"type", "Text"}}})}))})),
             Node("scrollSnap", {{{"type", "SnapPager"}}},
                  nlohmann::json::array({Node("content", nlohmann::json::array())}))});
        if (!imagesFromCatalog) {
            for (auto& component : descriptionPage["components"]) {
                if (component["type"] == "AppDescriptionScreenView")
                    component["imagesData"] = {"road/images_0.json", "road/images_1.json",
                                               "road/images_2.json"};
            }
        }
        world.AddPage(PageType::ModDescription, descriptionPage);

        world.AddPage(
            PageType::Versions,
            PageNode("versions",
                     {{{"type", "VersionsPopupController"}},
                      {{"type", "VersionsPopupView"},
                       {"closeButton", "closeButton"},
                       {"versionsText", "scroll/content/versionsText"},
                       {"installButton", "installButton"},
                       {"waitPage", "waitPage"},
                       {"scrollViewSizeFitter", "scroll/content"},
                       {"textSizeFitter", "scroll/content/versionsText"}}},
                     {ButtonNode("closeButton"), ButtonNode("installButton"),
                      Node("scroll", {{{"type", "ScrollView"}}},
                           nlohmann::json::array(
                               {Node("content", {{{"type", "ContentSizeFitter"}}},
                                     nlohmann::json::array({Node(
                                         "versionsText", {{{"type", "Text"}},
                                                          {{"type", "ContentSizeFitter"}}})}))})),
                      Node("waitPage", nlohmann::json::array())}));

        world.AddPage(PageType::WatchAds,
                      PageNode("watchAd",
                               {{{"type", "WatchAdScreenController"}},
                                {{"type", "WatchAdScreenView"},
                                 {"yesButton", "yesButton"},
                                 {"noButton", "noButton"}}},
                               {ButtonNode("yesButton"), ButtonNode("noButton")}));

        world.AddPage(PageType::Install,
                      PageNode("install",
                               {{{"type", "InstallScreenController"}},
                                {{"type", "InstallScreenView"},
                                 {"backButton", "backButton"},
                                 {"installModButton", "installModButton"},
                                 {"installModManuallyButton", "installModManuallyButton"}}},
                               {ButtonNode("backButton"), ButtonNode("installModButton"),
                                ButtonNode("installModManuallyButton")}));
        world.AddPage(
            PageType::InstallResult,
            PageNode(
                "result",
                {{{"type", "InstallScreenResultController"}},
                 {{"type", "InstallResultScreenView"},
                  {"backButton", "backButton"},
                  {"backToModsButton", "backToModsButton"},
                  {"rateUsButton", "rateUsButton"},
                  {"resultText", "resultText"},
                  {"savedFileText", "savedFileText"},
                  {"helpText", "helpText"},
                  {"headerTitle", "headerTitle"},
                  {"howToLink", "howToLink"}}},
                {ButtonNode("backButton"), ButtonNode("backToModsButton"),
                 ButtonNode("rateUsButton"), ButtonNode("howToLink"),
                 Node("headerTitle",
                      {{{"type", "Text"}},
                       {{"type", "LocalizedText"}, {"key", "installresult_sent_header"}}}),
                 Node("resultText",
                      {{{"type", "Text"}},
                       {{"type", "LocalizedText"}, {"key", "installresult_opened_text"}}}),
                 Node("savedFileText", {{{"type", "Text"}}}),
                 Node("helpText", {{{"type", "Text"}},
                                   {{"type", "LocalizedText"}, {"key", "installresult_help"}}})}));

        nlohmann::json panels = nlohmann::json::array();
        for (int i = 0; i < languagePanels; ++i)
            panels.push_back({{"name", "lang_" + std::to_string(i)}});
        nlohmann::json pager = Node("scrollSnap", {{{"type", "SnapPager"}, {"snapDuration", 0.1}}},
                                    {{{"name", "content"}, {"children", panels}}});
        pager["rect"] = Box(300, 200);
        world.AddPage(PageType::Settings,
                      PageNode("settings",
                               {{{"type", "SettingsPageController"}},
                                {{"type", "SettingsPageView"},
                                 {"closeButton", "closeButton"},
                                 {"scrollSnap", "scrollSnap"},
                                 {"nextButton", "nextButton"},
                                 {"prevButton", "prevButton"}}},
                               {ButtonNode("closeButton"), ButtonNode("nextButton"),
                                ButtonNode("prevButton"), pager}));
    }

    // Main menu, mods list, the description page of `id`, its versions popup.
    void WalkToVersions(int id) {
        world.nav->ShowMainScreen();
        world.nav->ShowModsScreen();
        world.Frames(1);
        Button(PageType::Mods, "mod_" + std::to_string(id) + "/descriptionButton").Click();
        world.Frames(1);
        Button(PageType::ModDescription, "nextButton").Click();
        world.Frames(1);
    }
    // On to the install page of `id` through the watch-ad popup with no ad ready.
    void WalkToInstall(int id) {
        WalkToVersions(id);
        Button(PageType::Versions, "installButton").Click();
        Button(PageType::WatchAds, "yesButton").Click();
        world.RunFor(3.2);
    }

    // A missing button ends the test here: the steps after it would only act on nothing. (An
    // ASSERT cannot end it from a helper that returns; the test runner reports the exception.)
    engine::Button& Button(PageType type, const std::string& path) {
        engine::Button* button = world.PageButton(type, path);
        if (button == nullptr)
            throw std::logic_error("no button " + PageTypeName(type) + "/" + path);
        return *button;
    }
    template <class T>
    T& Page(PageType type) {
        return *world.PageComponent<T>(type);
    }
    std::vector<std::string> Messages() {
        auto* probe = world.PageComponent<MessageProbe>(PageType::Message);
        return probe == nullptr ? std::vector<std::string>{} : probe->keys;
    }
    // The pictures on the description page's pager, in panel order.
    std::vector<std::string> Pictures() const {
        std::vector<std::string> pictures;
        engine::SceneObject* page = world.nav->OpenedPage(PageType::ModDescription);
        engine::SceneObject* content = page == nullptr ? nullptr : page->Find("scrollSnap/content");
        if (content == nullptr)
            return pictures;
        for (const auto& panel : content->Children()) {
            auto* image = panel->GetComponentInChildren<engine::Image>();
            const std::string& path = image != nullptr ? image->sprite : "";
            pictures.push_back(std::filesystem::path(path).stem().string());
        }
        return pictures;
    }
    std::string TextOf(PageType type, const std::string& path) const {
        engine::SceneObject* node = world.nav->OpenedPage(type)->Find(path);
        return node->GetComponent<engine::Text>()->GetText();
    }
    // True when a line of `level` contains `text`.
    bool Logged(engine::log::Level level, const std::string& text) const {
        for (const engine::log::LogLine& line : world.logs.Lines())
            if (line.level == level && line.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    // Runs frames until `done` holds, giving the plugin's worker real time; false after 10 s.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            world.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The application core's start-up routine: handlers registered with the game bridge.
    void StartCore() {
        world.scene.Find("AppCore")->SetActive(true);
        world.RunFor(0.6);
    }

    PageWorld world;
    std::filesystem::path gameDir = world.folder.Path() / "game";
    std::filesystem::path openedRecord = world.folder.Path() / "opened.txt";
    engine::AppPaths paths{world.folder.Path() / "data", world.folder.Path() / "assets",
                           world.folder.Path() / "downloads"};
    std::unique_ptr<engine::ExternalFileOpener> opener;
    engine::TextureCache textures{"tests/app/ui/fixtures"};
    // Owns the plugin stand-in; destroyed before the world, so its worker is joined before the
    // frame loop its reports post to goes.
    engine::JavaBridge bridge;
    std::shared_ptr<desktop::PluginMinecraft> plugin;
    std::unique_ptr<engine::UiSystem> ui = std::make_unique<engine::UiSystem>(world.scene, nullptr);
};

}  // namespace road_testing
