// A small start scene for page tests: the core object (audio player, navigator, sound service),
// the application core on an object of its own that stays inactive (the pages need only its
// first-run flag, not its start-up routine), the ad manager on scripted SDK fakes, the pages root
// and the page bases registered as the app registers them. Pages are built from templates
// written in code. UI thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ads/ads_manager.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/page_templates.h"
#include "app/navigation/windows_manager.h"
#include "app/registration/app_registration.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_source.h"
#include "engine/di/dependency_container.h"
#include "engine/i18n/localization_service.h"
#include "engine/i18n/string_table.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/wall_clock.h"
#include "engine/os/browser_opener.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/back_key_router.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_components.h"
#include "tests/app/navigation/navigator_views.h"
#include "tests/engine/ads/fakes/fake_admob_sdk.h"
#include "tests/engine/ads/fakes/fake_unity_ads_sdk.h"
#include "tests/engine/os/test_folder.h"

namespace pages_testing {

using CoreV2::Ads::AdsManager;
using CoreV2::Core::AppCore;
using CoreV2::Core::SoundsManager;

// Binds the four singletons from the objects the start scene names, as the composition root
// does, with the application core kept on an object of its own.
class PageBindings : public engine::Component, public engine::Installer {
  public:
    engine::SceneObject* core = nullptr;
    engine::SceneObject* appCore = nullptr;
    engine::SceneObject* ads = nullptr;

    void InstallBindings(engine::DependencyContainer& container) override {
        container.Bind<AppCore>(appCore->GetComponent<AppCore>());
        container.Bind<WindowsManager>(core->GetComponent<WindowsManager>());
        container.Bind<SoundsManager>(core->GetComponent<SoundsManager>());
        container.Bind<AdsManager>(ads->GetComponent<AdsManager>());
    }
};

// A button node named `name`.
inline nlohmann::json ButtonNode(const std::string& name) {
    return {{"name", name}, {"components", {{{"type", "Button"}}}}};
}

// A page root named `name` with `components` and `children`. Taken as vectors, `{ButtonNode(...)}`
// is a one-element list with every compiler: as a json, clang reads it as a copy of the node.
inline nlohmann::json PageNode(const std::string& name, std::vector<nlohmann::json> components,
                               std::vector<nlohmann::json> children = {}) {
    return {
        {"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// `samples` at 8 kHz (a tenth of a second by default) of silence as a mono 16-bit WAV: the click
// sound.
inline void WriteClickWav(const std::filesystem::path& file, std::uint32_t samples = 800) {
    const std::uint32_t rate = 8000;
    std::string data;
    auto put = [&data](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            data.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    data += "RIFF";
    put(36 + samples * 2, 4);
    data += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    data += "data";
    put(samples * 2, 4);
    data.append(samples * 2, '\0');
    engine::test::WriteFile(file, data);
}

struct PageWorldOptions {
    // Nodes authored under the pages root (the loading page) and elsewhere in the start scene.
    nlohmann::json pagesChildren = nlohmann::json::array();
    nlohmann::json sceneChildren = nlohmann::json::array();
    // Preference entries a previous run left.
    std::vector<std::pair<std::string, std::string>> stored;
    // Test components to register before the scene loads.
    std::function<void(engine::ComponentRegistry&)> registerMore;
    float popupDelay = 3.0f;
};

// The consent choices of an earlier run, so that no consent page comes.
inline std::vector<std::pair<std::string, std::string>> ConsentGiven() {
    return {{AdsManager::IsAdmobNpaKey, "0"}, {AdsManager::IsUnityAdsConsentKey, "true"}};
}

struct PageWorld {
    explicit PageWorld(PageWorldOptions options = {}) {
        engine::log::SetConsoleEnabled(false);
        for (const auto& [key, value] : options.stored)
            preferences.SetString(key, value);
        engine::RegisterUiComponents(registry);
        engine::RegisterAudioComponents(registry);
        RegisterAppComponents(registry, assets, pageTemplates);
        registry.Register<PageBindings>("PageBindings")
            .Field("core", &PageBindings::core)
            .Field("appCore", &PageBindings::appCore)
            .Field("ads", &PageBindings::ads);
        if (options.registerMore)
            options.registerMore(registry);
        container.Bind<engine::AudioSettings>(&audio);
        container.Bind<engine::PreferenceStore>(&preferences);
        container.Bind<engine::LocalizationService>(&localization);
        container.Bind<engine::AdMobSdk>(&admob);
        container.Bind<engine::UnityAdsSdk>(&unity);
        container.Bind<engine::WallClock>(&wallClock);
        container.Bind<engine::BrowserOpener>(&browser);
        container.Bind<engine::CanvasScaler>(&scaler);
        container.Bind<engine::BackKeyRouter>(&backKeys);

        nlohmann::json children = {
            {{"name", "Core"},
             {"components",
              {{{"type", "AudioSource"}},
               {{"type", "WindowsManager"}, {"pagesRoot", "Pages"}},
               {{"type", "SoundsManager"}}}}},
            {{"name", "AppCore"}, {"active", false}, {"components", {{{"type", "AppCore"}}}}},
            {{"name", "Ads"},
             {"components",
              {{{"type", "AdsManager"},
                {"popupDelay", options.popupDelay},
                {"admobAppKeys", "admob_keys.json"},
                {"unityAdsId", "1234567"}}}}},
            {{"name", "Installer"},
             {"components",
              {{{"type", "PageBindings"},
                {"core", "Core"},
                {"appCore", "AppCore"},
                {"ads", "Ads"}}}}},
            {{"name", "Pages"}, {"children", options.pagesChildren}}};
        for (auto& extra : options.sceneChildren)
            children.push_back(extra);
        scene.Load(*engine::SceneTemplate::FromJson("scene.json",
                                                    {{"name", "Scene"}, {"children", children}}));
        engine::SceneObject* coreObject = scene.Find("Core");
        nav = coreObject->GetComponent<WindowsManager>();
        sounds = coreObject->GetComponent<SoundsManager>();
        appCore = scene.Find("AppCore")->GetComponent<AppCore>();
        ads = scene.Find("Ads")->GetComponent<AdsManager>();
        pagesRoot = scene.Find("Pages");
        WriteClickWav(folder.Path() / "click.wav");
        sounds->clickClip = std::make_shared<engine::AudioClip>(folder.Path() / "click.wav");
        sounds->SetSoundLevel(1.0f);
    }

    // Serves `type` from a template built from `root`.
    void AddPage(PageType type, nlohmann::json root) {
        nav->pages.push_back({type, engine::SceneTemplate::FromJson(
                                        "pages/" + PageTypeName(type) + ".json", std::move(root))});
    }

    void Frames(int n) { loop.RunFrames(n); }
    void RunFor(double seconds) {
        const double end = loop.Clock().Time() + seconds;
        while (loop.Clock().Time() < end - 1e-9)
            loop.RunFrame();
    }
    double Now() const { return loop.Clock().Time(); }

    // The ads started, AdMob initialised with an interstitial loaded, and the start-up pacing
    // interval over, so that the next close shows the interstitial.
    void LoadInterstitial() {
        loop.RunFrame();
        admob.CompleteInitialization();
        loop.RunFrames(2);
        interstitial = admob.interstitials.Fill();
        wallClock.Shift(std::chrono::seconds(16));
    }

    std::vector<std::string> StackNames() const { return navigator_views::StackNames(*nav); }
    // Page instances active in the hierarchy, in their order under the pages root.
    std::vector<std::string> ActiveNames() const {
        return navigator_views::ActiveNames(*pagesRoot);
    }
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (const auto& child : pagesRoot->Children())
            names.push_back(child->Name());
        return names;
    }

    template <class T>
    T* PageComponent(PageType type) const {
        engine::SceneObject* page = nav->OpenedPage(type);
        return page == nullptr ? nullptr : page->GetComponent<T>();
    }
    engine::Button* PageButton(PageType type, const std::string& path) const {
        engine::SceneObject* page = nav->OpenedPage(type);
        engine::SceneObject* node = page == nullptr ? nullptr : page->Find(path);
        return node == nullptr ? nullptr : node->GetComponent<engine::Button>();
    }
    // Whether a click sound is playing; stops it, so that the next click can be seen.
    bool TakeClick() {
        const bool playing = sounds->MainSource()->IsPlaying();
        sounds->MainSource()->Stop();
        return playing;
    }

    engine::log::CapturingSink logs;
    engine::test::TestFolder folder;
    engine::FrameLoop loop;
    engine::WallClock wallClock{loop.Clock(),
                                engine::WallClock::TimePoint(std::chrono::hours(480000))};
    engine::AudioSettings audio{engine::AudioOutput::Silent};
    engine::PreferenceStore preferences{folder.Path() / "preferences.json"};
    engine::LocalizationService localization{
        *engine::ParseStringTable("Translations",
                                  "key,en,ru\nmsg_one,First message,Первое\n"
                                  "msg_two,Second message,Второе\n",
                                  "test.csv")
             .table,
        "en"};
    std::filesystem::path browserRecord = folder.Path() / "browser.txt";
    engine::BrowserOpener browser{
        engine::test::WriteRecordingProgram(folder.Path() / "browser.sh", browserRecord).string()};
    engine::CanvasScaler scaler;
    // What the UI's input asks on each press of the back key; tests route presses through it.
    engine::BackKeyRouter backKeys;
    engine::testing::FakeAdMobSdk admob{loop.Posts()};
    engine::testing::FakeUnityAdsSdk unity;
    engine::ComponentRegistry registry;
    // Filled by the app's registration but not bound: each test serves its own pages (AddPage).
    PageTemplates pageTemplates;
    engine::AssetStore assets{"tests/app/ui/fixtures"};
    engine::DependencyContainer container;
    engine::Scene scene{loop, registry, assets, &container};
    WindowsManager* nav = nullptr;
    SoundsManager* sounds = nullptr;
    AppCore* appCore = nullptr;
    AdsManager* ads = nullptr;
    engine::SceneObject* pagesRoot = nullptr;
    std::shared_ptr<engine::testing::FakeInterstitialAd> interstitial;
};

}  // namespace pages_testing
