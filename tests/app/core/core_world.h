// The start scene's core object (audio source, navigator, sound service, application core) built
// from a template through the registry, with a real preference store in a temporary folder, a
// two-locale string table, the desktop plugin stand-in on a Java bridge and the game bridge.
// UI thread only; the plugin reports on its own worker.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/catalog/catalog_registration.h"
#include "app/core/app_core.h"
#include "app/core/core_registration.h"
#include "app/core/sounds_manager.h"
#include "app/game/game_registration.h"
#include "app/game/minecraft_plugin.h"
#include "app/navigation/navigation_registration.h"
#include "app/navigation/windows_manager.h"
#include "desktop/plugin/plugin_minecraft.h"
#include "engine/audio/audio_source.h"
#include "engine/di/dependency_container.h"
#include "engine/i18n/localization_service.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/os/external_file_opener.h"
#include "engine/os/java_bridge.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/app_paths.h"
#include "engine/storage/preference_store.h"
#include "tests/app/navigation/navigator_views.h"
#include "tests/engine/os/test_folder.h"

namespace core_testing {

using CoreV2::Core::AppCore;
using CoreV2::Core::SoundsManager;

// Binds the core object's components, as the composition root does, before any is injected.
class CoreBindings : public engine::Component, public engine::Installer {
  public:
    // Looks the components up on its own object, so it has to be listed in the same template
    // object as the three it binds.
    void InstallBindings(engine::DependencyContainer& container) override {
        container.Bind<AppCore>(GetComponent<AppCore>());
        container.Bind<WindowsManager>(GetComponent<WindowsManager>());
        container.Bind<SoundsManager>(GetComponent<SoundsManager>());
    }
};

// Appends the low `bytes` bytes of the value, lowest byte first, whatever the byte order of the
// host. For example 22050 is 0x5622, so four bytes give 22 56 00 00.
inline void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV of a quiet tone lasting `seconds`.
inline void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    // Rounded, so that a product just below a whole number does not lose a sample. For 0.2 s at
    // 22050 Hz this gives 4410 samples, or 8820 bytes of data.
    const auto samples = static_cast<std::uint32_t>(std::lround(seconds * rate));
    std::string data = "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of remaining header plus two bytes a
    // sample. For 4410 samples that is 8856, in a file of 8864 bytes.
    PutLe(data, 36 + samples * 2, 4);
    data += "WAVEfmt ";
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes. It must change if a
    // field is added.
    PutLe(data, 16, 4);
    PutLe(data, 1, 2);  // PCM
    PutLe(data, 1, 2);  // mono
    PutLe(data, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second: one channel of two-byte samples, so 44100 at the default rate.
    PutLe(data, static_cast<std::uint32_t>(rate * 2), 4);
    // Bytes per sample frame, then bits per sample; both follow from mono 16-bit data and must
    // agree with the byte rate above.
    PutLe(data, 2, 2);
    PutLe(data, 16, 2);
    data += "data";
    PutLe(data, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The amplitude of 2000 is far below the 16-bit limit of 32767, so no sample can overflow
        // the cast below.
        const double v = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate) * 2000.0;
        // Goes through the signed type first, because converting a negative double straight to an
        // unsigned integer is undefined. So -2000 becomes 0xF830 and is written as 30 F8.
        PutLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    }
    engine::test::WriteFile(file, data);
}

// Length of the click file written below; the sound tests derive their waiting times from it.
inline constexpr double kClickSeconds = 0.2;
// Names both the catalog's first entry and the file shipped in the packaged add-on folder, so the
// two must stay equal.
inline constexpr const char* kAddon = "4_Dragons.mcaddon";

using StoredValue = std::variant<float, std::string>;

// Members are built in declaration order before the constructor's body runs and are destroyed in
// reverse, so each one stands after those it refers to. The body then prepares the files,
// registrations and bindings, and creates the core object last.
struct CoreWorld {
    // `stored`: entries a previous run left in the preference store.
    explicit CoreWorld(const std::map<std::string, StoredValue>& stored = {}) {
        engine::log::SetConsoleEnabled(false);
        // Written before the core object exists, so its start-up routine finds them. The variant's
        // type selects the setter, which lets a test store text under a key that is normally a
        // number.
        for (const auto& [key, value] : stored) {
            if (const auto* number = std::get_if<float>(&value))
                preferences.SetFloat(key, *number);
            else
                preferences.SetString(key, std::get<std::string>(value));
        }
        // The template below refers to this clip and to the catalog by path, so both files are
        // written before it is instantiated.
        WriteWav(paths.packagedAssetsFolder / "click.wav", kClickSeconds);
        // The tests look records up by position: index 0 is the dragon add-on, index 1 the cars,
        // and index 0 of the separate "subMods" list the extra one.
        engine::test::WriteFile(paths.packagedAssetsFolder / "data" / "mods.json",
                                R"({"data": [{"fileName": "4_Dragons.mcaddon"},
                                             {"fileName": "12_Big_Cars.mcpack"}],
                                    "subMods": [{"fileName": "1_Extra.mcpack"}]})");
        engine::test::WriteFile(paths.packagedAssetsFolder / "addons" / kAddon, "dragon bytes");

        // The game folder lies inside the temporary data folder, so a test can place the game's
        // own files there.
        plugin = desktop::RegisterPluginMinecraft(
            bridge, {paths.appDataFolder / "game", paths.downloadsFolder, {}});
        bridge.SetHostActivity(engine::JavaObject::Instance("android.app.Activity"));

        // The template names its components by string, so all of them must be registered before it
        // is instantiated.
        engine::RegisterAudioComponents(registry);
        engine::RegisterAudioLoaders(assets);
        RegisterCatalogLoaders(assets);
        RegisterNavigationComponents(registry);
        RegisterCoreComponents(registry);
        RegisterGameComponents(registry);
        registry.Register<CoreBindings>("CoreBindings");

        // The container receives addresses of members, and the components get them on creation, so
        // the bindings come before Instantiate.
        container.Bind<engine::AudioSettings>(&audio);
        container.Bind<engine::PreferenceStore>(&preferences);
        container.Bind<engine::LocalizationService>(&localization);
        container.Bind<engine::JavaBridge>(&bridge);
        container.Bind<engine::ExternalFileOpener>(&opener);
        container.Bind<engine::AppPaths>(&paths);

        // A sibling of the core object, not a child, so destroying the core does not take the
        // pages' parent with it.
        pagesRoot = &scene.Root().CreateChild("pages");
        // Creates the components, but the stored sound level and locale are applied only when the
        // first frame runs. Tests can therefore still change the start-up state in between.
        core = &scene.Instantiate(
            *engine::SceneTemplate::FromJson(
                "scene.json", {{"name", "Core"},
                               {"components",
                                {{{"type", "CoreBindings"}},
                                 {{"type", "AudioSource"}},
                                 {{"type", "WindowsManager"}},
                                 {{"type", "SoundsManager"}, {"clickClip", "click.wav"}},
                                 {{"type", "AppCore"}, {"modDescriptions", "data/mods.json"}}}}}),
            scene.Root());
        appCore = core->GetComponent<AppCore>();
        nav = core->GetComponent<WindowsManager>();
        sounds = core->GetComponent<SoundsManager>();
        // The navigator is completed by hand after its creation, so this has to happen before a
        // page is shown.
        nav->pagesRoot = pagesRoot;
        // Only these page types have a template here; a test that shows another one must add it.
        for (PageType type : {PageType::MainMenu, PageType::Install, PageType::InstallResult,
                              PageType::Saving, PageType::Message}) {
            nav->pages.push_back({type, engine::SceneTemplate::FromJson(
                                            "pages/page.json", {{"name", "templateRoot"}})});
        }
    }

    // Runs frames of virtual time.
    void RunFor(double seconds) {
        // Runs whole frames until the end time is reached, so a span that is not a multiple of the
        // frame step is rounded up. The small tolerance keeps rounding errors in the summed clock
        // from adding one frame too many. Zero seconds run no frame.
        const double end = loop.Clock().Time() + seconds;
        while (loop.Clock().Time() < end - 1e-9)
            loop.RunFrame();
    }

    std::vector<std::string> StackNames() const { return navigator_views::StackNames(*nav); }
    std::vector<std::string> ActiveNames() const {
        return navigator_views::ActiveNames(*pagesRoot);
    }

    // Declared first, so it also captures what the other members log while they are built and
    // destroyed.
    engine::log::CapturingSink logs;
    // Must precede the paths and the preference store, whose initializers call Path().
    engine::test::TestFolder folder;
    engine::AppPaths paths{folder.Path() / "data", folder.Path() / "assets",
                           folder.Path() / "downloads"};
    engine::FrameLoop loop;  // outlives the bridge, whose plugin worker posts reports to it
    engine::AudioSettings audio{engine::AudioOutput::Silent};
    engine::PreferenceStore preferences{folder.Path() / "data" / "preferences.json"};
    engine::LocalizationService localization{
        *engine::ParseStringTable("Translations", "key,en,ru\nfile_saved,Saved,Saved (ru)\n",
                                  "test.csv")
             .table,
        "en"};
    // A program that exits at once with success, so opening a file starts no real application.
    engine::ExternalFileOpener opener{"/bin/true", ""};
    engine::JavaBridge bridge;
    // Can be reset by a test to drop this reference while a report is still on its way.
    std::shared_ptr<desktop::PluginMinecraft> plugin;
    engine::ComponentRegistry registry;
    engine::AssetStore assets{paths.packagedAssetsFolder};
    engine::DependencyContainer container;
    // Declared after everything it refers to, so the scene and its components are destroyed while
    // the services still exist.
    engine::Scene scene{loop, registry, assets, &container};
    // These pointers do not own their targets, which belong to the scene; those to the core and
    // its components dangle once a test destroys the core object.
    engine::SceneObject* pagesRoot = nullptr;
    engine::SceneObject* core = nullptr;
    AppCore* appCore = nullptr;
    WindowsManager* nav = nullptr;
    SoundsManager* sounds = nullptr;
};

}  // namespace core_testing
