/*
 * Checks that one installer component, given the objects that carry the core services, fills a
 * dependency container from which the scene then injects other components. Each test builds its
 * registry, container or scene by hand, loads small JSON templates where it needs them, and
 * compares the injected pointers with the components found on the scene's objects. Templates
 * instantiated after the load draw on the same container, so they must receive the same instances.
 * The remaining cases cover an installer whose objects lack the expected components, and the page
 * controller that the installer supplies with a configurable bound.
 */
#include <gtest/gtest.h>

#include "app/ads/ads_manager.h"
#include "app/composition/game_installer.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/page_templates.h"
#include "app/navigation/windows_manager.h"
#include "app/registration/app_registration.h"
#include "app/ui/utils/ui_page.h"
#include "app/ui/utils/ui_page_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace {

using CoreV2::Ads::AdsManager;
using CoreV2::Core::AppCore;
using CoreV2::Core::SoundsManager;

// Stands for any page controller: it receives the four singletons.
class Receiver : public engine::Component {
  public:
    AppCore* appCore = nullptr;
    WindowsManager* windowsManager = nullptr;
    SoundsManager* soundsManager = nullptr;
    AdsManager* adsManager = nullptr;
    // Stays false both when a pointer was still null at creation and when OnCreate did not run at
    // all, so one true value proves the order of injection and creation.
    bool filledBeforeCreation = false;

  protected:
    // Samples the pointers at this moment instead of leaving it to the test, because a check after
    // the load could not tell an early injection from a late one.
    void OnCreate() override {
        filledBeforeCreation = appCore && windowsManager && soundsManager && adsManager;
    }
};

TEST(GameInstallerTest, BindsTheFourSingletonsForTheSceneAndLaterTemplates) {
    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    engine::AssetStore assets{"."};
    PageTemplates pageTemplates;
    engine::RegisterAudioComponents(registry);
    RegisterAppComponents(registry, assets, pageTemplates);
    // Must be registered before the load, since the templates name the component by this string.
    registry.Register<Receiver>("Receiver")
        .Inject(&Receiver::appCore, "AppCore")
        .Inject(&Receiver::windowsManager, "WindowsManager")
        .Inject(&Receiver::soundsManager, "SoundsManager")
        .Inject(&Receiver::adsManager, "AdsManager");
    engine::DependencyContainer container;
    // The scene holds the container's address, so the container is declared first and is destroyed
    // after the scene.
    engine::Scene scene(loop, registry, assets, &container);

    // The receiver comes first and the installer last: binding still happens before injection.
    nlohmann::json receiver = {{"name", "early"}, {"components", {{{"type", "Receiver"}}}}};
    // The object is inactive, yet its components still exist and can be found and bound.
    // AudioSource, WindowsManager and SoundsManager share the object with AppCore, so the
    // installer needs only this one reference to reach them.
    nlohmann::json core = {{"name", "Core"},
                           {"active", false},  // no start-up routines in this test
                           {"components",
                            {{{"type", "AudioSource"}},
                             {{"type", "AppCore"}},
                             {{"type", "WindowsManager"}},
                             {{"type", "SoundsManager"}}}}};
    // The brace depth matters to the JSON library: a list of pairs that start with a string
    // becomes an object, and one more pair of braces makes an array holding that object. Here
    // "components" is therefore an array of one component.
    nlohmann::json ads = {
        {"name", "Ads"}, {"active", false}, {"components", {{{"type", "AdsManager"}}}}};
    nlohmann::json installer = {
        {"name", "Installer"},
        {"components", {{{"type", "GameInstaller"}, {"appCore", "Core"}, {"adsManager", "Ads"}}}}};
    // The installer refers to its objects by name ("Core", "Ads"), which are siblings in this same
    // template, so all four must be loaded together.
    scene.Load(*engine::SceneTemplate::FromJson(
        "scene.json", {{"name", "Scene"}, {"children", {receiver, core, ads, installer}}}));

    auto* early = scene.Find("early")->GetComponent<Receiver>();
    engine::SceneObject* coreObject = scene.Find("Core");
    EXPECT_TRUE(early->filledBeforeCreation);
    // Comparing addresses, not just testing for null, shows that the components of the scene were
    // bound and not fresh instances.
    EXPECT_EQ(early->appCore, coreObject->GetComponent<AppCore>());
    EXPECT_EQ(early->windowsManager, coreObject->GetComponent<WindowsManager>());
    EXPECT_EQ(early->soundsManager, coreObject->GetComponent<SoundsManager>());
    EXPECT_EQ(early->adsManager, scene.Find("Ads")->GetComponent<AdsManager>());

    // This template is parsed and instantiated only after the load has finished, so its receiver
    // can be filled only from bindings that outlast the load.
    auto page = engine::SceneTemplate::FromJson(
        "page.json", {{"name", "page"}, {"components", {{{"type", "Receiver"}}}}});
    auto* later = scene.Instantiate(*page, scene.Root()).GetComponent<Receiver>();
    EXPECT_TRUE(later->filledBeforeCreation);
    EXPECT_EQ(later->windowsManager, early->windowsManager);
    EXPECT_EQ(later->soundsManager, early->soundsManager);
    EXPECT_EQ(later->adsManager, early->adsManager);
}

// Runs the installer directly, without a scene. The "Core" object exists but carries no
// components, and adsManager is never set, so a reference to an empty object and an absent
// reference are both covered.
TEST(GameInstallerTest, AMissingComponentIsLoggedAndLeftUnbound) {
    engine::DependencyContainer container;
    engine::SceneObject empty("Core");
    CoreV2::Core::GameInstaller installer;
    installer.appCore = &empty;
    // Created before InstallBindings so that the errors logged there are captured.
    engine::log::CapturingSink sink;
    installer.InstallBindings(container);
    EXPECT_TRUE(
        sink.Has(engine::log::Level::Error, "GameInstaller: no AppCore on the object in appCore"));
    EXPECT_TRUE(sink.Has(engine::log::Level::Error,
                         "GameInstaller: no AdsManager on the object in adsManager"));
    // A type that was not bound resolves to null, so code that resolves it can test for that.
    EXPECT_EQ(container.Resolve<AppCore>(), nullptr);
}

// A template with animated pages loads only when the composition root supplies their controller:
// one shared instance, with the bound authored on the installer (or the default).
TEST(GameInstallerTest, EveryAnimatedPageReceivesTheOneSharedPageController) {
    struct Case {
        const char* name;
        nlohmann::json authored;  // the installer's maxCountShowed, or null
        int bound;
    };
    // The last case shows the lower limit: an authored 0 gives a bound of 1, while an authored 3
    // is taken as it stands.
    const Case cases[] = {
        {"the default", nullptr, CoreV2::Core::GameInstaller::kDefaultMaxCountShowed},
        {"authored", 3, 3},
        {"below 1", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FrameLoop loop;
        engine::ComponentRegistry registry;
        engine::AssetStore assets{"."};
        PageTemplates pageTemplates;
        RegisterAppComponents(registry, assets, pageTemplates);
        engine::DependencyContainer container;
        engine::Scene scene(loop, registry, assets, &container);
        engine::log::CapturingSink sink;
        nlohmann::json installer = {{"type", "GameInstaller"}};
        // The key is left out for the default case rather than written as null, so the value built
        // into the installer applies.
        if (!c.authored.is_null())
            installer["maxCountShowed"] = c.authored;
        scene.Load(*engine::SceneTemplate::FromJson(
            "scene.json", {{"name", "Scene"},
                           {"children",
                            {{{"name", "Installer"}, {"components", {installer}}},
                             {{"name", "Start"}, {"components", {{{"type", "UIPage"}}}}}}}}));
        auto page = engine::SceneTemplate::FromJson(
            "page.json", {{"name", "Later"}, {"components", {{{"type", "UIPage"}}}}});
        auto* later = scene.Instantiate(*page, scene.Root()).GetComponent<CoreV2::UI::UIPage>();
        auto* start = scene.Find("Start")->GetComponent<CoreV2::UI::UIPage>();

        // The sink has listened since before the load, so this covers the page in the scene and
        // the one instantiated later.
        EXPECT_FALSE(sink.Contains("No binding for UIPageController"));
        // An assertion, because the lines below dereference the pointer.
        ASSERT_NE(start->uiPageController, nullptr);
        EXPECT_EQ(start->uiPageController, later->uiPageController);
        EXPECT_EQ(start->uiPageController->MaxCountShowed(), c.bound);
    }
}

}  // namespace
