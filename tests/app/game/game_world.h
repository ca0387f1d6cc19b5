// The game bridge in a small scene: a recording stand-in of the plugin class on a Java bridge, a
// temporary app data folder and packaged assets folder, a recording file opener and a real
// preference store. UI thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game/game_registration.h"
#include "app/game/minecraft_plugin.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/os/external_file_opener.h"
#include "engine/os/java_bridge.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/app_paths.h"
#include "engine/storage/preference_store.h"
#include "tests/engine/os/test_folder.h"

namespace game_testing {

// Records every call the bridge makes on "com.mcpe.mcplugin.PluginMinecraft" as one line, e.g.
// "ApplyMod(/data/addons/4_Dragons.mcaddon|Dragons .mcaddon|com.modshelf.app.provider)".
struct RecordingPlugin {
    // Lines in order of arrival, so tests can check the sequence as well as the arguments.
    // Constructor calls are not listed here; they are counted below.
    std::vector<std::string> calls;
    int constructed = 0;
    // Read at the time of each call, so a test may change it after the class has been registered;
    // the same holds for failInit.
    bool mcpeInstalled = true;
    bool failInit = false;
    // Remains empty until Init is called.
    engine::JavaObjectRef initActivity;
    engine::JavaObjectRef callbacks;  // the latest, as the plugin keeps only that one

    // Puts "|" between arguments once some text has been written, so {"a", "b"} gives "a|b". An
    // empty first argument leaves no trace: {"", "b"} gives "b". Object references appear as the
    // word "object", whichever object they hold, and other kinds add no text.
    static std::string Join(const engine::JavaArgs& args) {
        std::string text;
        for (const auto& arg : args) {
            if (!text.empty())
                text += '|';
            if (const auto* s = std::get_if<std::string>(&arg))
                text += *s;
            else if (std::holds_alternative<engine::JavaObjectRef>(arg))
                text += "object";
        }
        return text;
    }

    // The returned functions capture this recorder's address. It must therefore outlive the bridge
    // that holds them and must not be moved or copied in the meantime.
    engine::JavaClassDefinition Definition() {
        using engine::JavaArgs;
        using engine::JavaKind;
        using engine::JavaValue;
        // Makes a handler for methods that need only be recorded. The name is captured by value
        // because the handler runs long after this call has returned.
        auto record = [this](std::string name) {
            return [this, name](const JavaArgs& args) -> JavaValue {
                calls.push_back(name + "(" + Join(args) + ")");
                return JavaValue{};
            };
        };
        engine::JavaClassDefinition definition;
        definition.constructor = [this] {
            ++constructed;
            return engine::JavaObject::Instance(MinecraftPlugin::kPluginClass);
        };
        // The call is recorded and the activity kept before the failure is thrown, so a test can
        // still see that a failing Init was attempted and with what.
        definition.staticMethods["Init"] = {
            {JavaKind::Object}, JavaKind::Void, [this](const JavaArgs& args) -> JavaValue {
                calls.push_back("Init(" + Join(args) + ")");
                initActivity = std::get<engine::JavaObjectRef>(args[0]);
                if (failInit)
                    throw engine::JavaException("java.lang.IllegalStateException", "no activity");
                return JavaValue{};
            }};
        definition.staticMethods["SetCallbacks"] = {
            {JavaKind::Object}, JavaKind::Void, [this](const JavaArgs& args) -> JavaValue {
                calls.push_back("SetCallbacks(" + Join(args) + ")");
                callbacks = std::get<engine::JavaObjectRef>(args[0]);
                return JavaValue{};
            }};
        definition.staticMethods["IsMcpeInstalled"] = {
            {}, JavaKind::Boolean, [this](const JavaArgs&) -> JavaValue {
                calls.push_back("IsMcpeInstalled()");
                return mcpeInstalled;
            }};
        // Answers from the identifier alone and ignores mcpeInstalled, so the two queries can
        // disagree in a test.
        definition.staticMethods["IsAppInstalled"] = {
            {JavaKind::String}, JavaKind::Boolean, [this](const JavaArgs& args) -> JavaValue {
                calls.push_back("IsAppInstalled(" + Join(args) + ")");
                return std::get<std::string>(args[0]) == "com.mojang.minecraftpe";
            }};
        definition.staticMethods["OpenAppByName"] = {
            {JavaKind::String}, JavaKind::Void, record("OpenAppByName")};
        definition.staticMethods["ApplyMod"] = {
            {JavaKind::String, JavaKind::String, JavaKind::String},
            JavaKind::Void,
            record("ApplyMod")};
        return definition;
    }

    // The ApplyMod calls only.
    std::vector<std::string> ApplyMods() const {
        std::vector<std::string> found;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The parenthesis keeps out longer method names that begin the same way.
        for (const auto& call : calls)
            if (call.rfind("ApplyMod(", 0) == 0)
                found.push_back(call);
        return found;
    }
};

// Missing leaves the plugin class unregistered and the rest of the world unchanged, as on a host
// without the plugin.
enum class PluginClass { Registered, Missing };

// Sets up services only: the scene starts without a bridge object, so each test decides when to
// create one. Members follow the order of their dependencies and are destroyed in reverse.
struct GameWorld {
    explicit GameWorld(PluginClass pluginClass = PluginClass::Registered) {
        if (pluginClass == PluginClass::Registered)
            bridge.RegisterClass(MinecraftPlugin::kPluginClass, plugin.Definition());
        // Set for both cases, so a missing class is the only difference between them.
        bridge.SetHostActivity(engine::JavaObject::Instance("android.app.Activity"));
        RegisterGameComponents(registry);
        // Binds addresses of members, which must be in place before a component that needs them is
        // created.
        container.Bind<engine::JavaBridge>(&bridge);
        container.Bind<engine::ExternalFileOpener>(&opener);
        container.Bind<engine::PreferenceStore>(&preferences);
        container.Bind<engine::AppPaths>(&paths);
    }

    // Puts a shipped add-on into the packaged add-on folder.
    void Ship(const std::string& name, const std::string& bytes) {
        engine::test::WriteFile(paths.packagedAssetsFolder / "addons" / name, bytes);
    }
    // Only builds the path at which a copied add-on is expected; it neither copies nor checks the
    // file.
    std::filesystem::path Copy(const std::string& name) const {
        return paths.appDataFolder / "addons" / name;
    }
    // Builds the expected record for comparison, so it has to follow the format of
    // RecordingPlugin::Join. The last argument is the application identifier followed by
    // ".provider".
    std::string ApplyModLine(const std::string& name, const std::string& saveName) const {
        return "ApplyMod(" + Copy(name).string() + "|" + saveName + "|" + bridge.AppIdentifier() +
               ".provider)";
    }
    // What the opener's program was started with, once it has exited.
    std::string Opened() {
        // The program runs as a separate process, so reading its record without waiting could find
        // it absent or half written. The wait is limited to ten seconds so that a stuck program
        // cannot hang the test.
        opener.Launcher().WaitUntilIdle(std::chrono::seconds(10));
        return engine::test::ReadFile(openRecord);
    }

    engine::log::CapturingSink logs;
    engine::test::TestFolder folder;
    engine::AppPaths paths{folder.Path() / "data", folder.Path() / "assets",
                           folder.Path() / "downloads"};
    // Declared before the opener, whose initializer passes this path to the recording program.
    std::filesystem::path openRecord = folder.Path() / "opened.txt";
    engine::ExternalFileOpener opener{
        engine::test::WriteRecordingProgram(folder.Path() / "bin" / "open.sh", openRecord).string(),
        ""};
    engine::PreferenceStore preferences{folder.Path() / "data" / "preferences.json"};
    engine::FrameLoop loop;  // outlives the bridge, whose plugin may still post
    // Declared before the bridge, because the class definition registered there points back into
    // this object.
    RecordingPlugin plugin;
    engine::JavaBridge bridge;
    engine::ComponentRegistry registry;
    engine::AssetStore assets{"."};
    engine::DependencyContainer container;
    engine::Scene scene{loop, registry, assets, &container};
};

}  // namespace game_testing
