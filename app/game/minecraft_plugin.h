// MinecraftPlugin: the game bridge. Copies a shipped add-on into the app data folder and opens it
// in another app or hands it to the game-side plugin; asks the plugin whether the game is
// installed; relays the plugin's reports; downloads an add-on over HTTP (no page uses that road).
// UI thread only, except that the plugin's reports arrive on the plugin's own thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/loop/routine.h"
#include "engine/os/java_bridge.h"
#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace engine {
class ExternalFileOpener;
struct ProcessOutcome;
class PreferenceStore;
class Scene;
struct AppPaths;
}  // namespace engine

class MinecraftPlugin : public engine::Component {
  public:
    static constexpr const char* kPluginClass = "com.mcpe.mcplugin.PluginMinecraft";
    static constexpr const char* kObjectName = "AddonInstaller";
    static constexpr const char* kLastModNameKey = "lastModName";

    MinecraftPlugin() = default;
    ~MinecraftPlugin() override;

    // Raised while a download runs, with its progress from 0 to 1. No listener in the app.
    engine::Signal<float> OnDownloadProgress;
    // Raised when a download started by AddModFromNetwork ends: true when the file was written.
    engine::Signal<bool> OnDownloadCompleted;

    // Injected.
    engine::JavaBridge* javaBridge = nullptr;
    engine::ExternalFileOpener* fileOpener = nullptr;
    engine::PreferenceStore* preferences = nullptr;
    engine::AppPaths* appPaths = nullptr;

    // The scene's one bridge, made on first use on a new root object "AddonInstaller" of
    // `scene`; its creation step (which initialises the plugin) runs before this returns. Null
    // once the scene's bridge has been destroyed: no new one is ever made in that scene then.
    static MinecraftPlugin* Instance(engine::Scene& scene);

    // Hands the plugin a new callback object with these handlers (replacing the one before).
    // The plugin calls them on its own thread; `onSuccess` gets the name of the file written,
    // or an empty text when the plugin does not say.
    void SetCallbacks(std::function<void(const std::string&)> onSuccess,
                      std::function<void(const std::string&)> onError);

    // Whether Minecraft is installed; empty when the plugin call failed (logged at error level).
    // The install button uses this form: a broken plugin then ends the button's work without
    // telling the user that the game is missing when it may well be installed.
    std::optional<bool> TryCheckMcpeInstalled();
    // As TryCheckMcpeInstalled, with a failed call read as not installed.
    bool CheckMcpeInstalled();
    // The game version the player last played, as the plugin reads it from the game's own data
    // ("GetGameVersion"); empty when it cannot tell, and from a plugin without that method.
    std::string GameVersion();
    bool CheckAppInstalled(const std::string& packageName);
    void OpenApp(const std::string& packageName);

    // The automatic install: copies the add-on, then opens the copy in another app. What becomes
    // of the program that got it (a failing exit is the only report a failed open gives); null
    // (with the cause logged) when the copy failed or the opener could not be started.
    std::shared_ptr<const engine::ProcessOutcome> AddModFromApp(const std::string& modName);
    // The manual install: copies the add-on, then hands it to the plugin under `saveFileName`.
    // False (logged) when the plugin was not reached, because the name was refused, the copy
    // failed or the plugin call failed: no report will come from the plugin then.
    bool AddModFromAppManually(const std::string& modName, const std::string& saveFileName);
    // "ApplyMod" with the copy's full path, `saveFileName` (may be empty) and the provider
    // authority. False (logged) when the call was refused or failed.
    bool CallAddModNative(const std::string& modName, const std::string& saveFileName);

    // Copies the packaged add-on `modName` into the add-on folder, replacing an earlier copy
    // whole. Blocks until the file is written. False, with an error logged, when the name is
    // not a plain file name, the packaged file cannot be read or the copy cannot be written;
    // an earlier copy is then left as it was.
    bool MoveToPersistFolderInternal(const std::string& modName);
    bool MoveModToPersistFolder(const std::string& modName);
    // Creates the add-on folder when it is missing; false (logged) when it cannot be made.
    bool CheckDirectory();

    // The network road: an existing copy goes to the plugin at once with an empty save name;
    // otherwise the add-on is downloaded, "lastModName" is written and the plugin is called.
    void AddModFromNetwork(const std::string& url, const std::string& modName);
    // Starts FileDownloader on this component (first step at once).
    void DownloadMod(const std::string& url, const std::string& modName,
                     std::function<void(bool)> onComplete);
    // The download routine: polls the request every 0.1 s, raising OnDownloadProgress, and
    // writes the file whole. onComplete(true) once written; onComplete(false) for any failure
    // (an address other than http or https, no answer, an HTTP error status, a body that could
    // not be kept, a failed write). The request is released on every road, also when the
    // routine is stopped early.
    engine::Routine FileDownloader(std::string url, std::string path,
                                   std::function<void(bool)> onComplete);

    // The plugin object; empty when it could not be made.
    const engine::JavaObjectRef& PluginObject() const { return minecraftPlugin; }
    // The app data folder.
    const std::string& PersistPath() const { return persistPath; }
    // The add-on folder: PersistPath() + "/addons/", ending with a slash.
    const std::string& AddonsPath() const { return addonsPath; }

    // True when `name` names a file directly inside a folder: not empty, not "." or "..", and
    // with no '/', '\\' or NUL in it. Add-on file names and non-empty save names must pass it.
    static bool IsPlainFileName(const std::string& name);

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    // Calls a plugin method; a Java failure is logged at error level and gives false.
    bool TryCallPlugin(const char* method, const engine::JavaArgs& args);
    bool TryCallPluginBoolean(const char* method, const engine::JavaArgs& args, bool& result);

    engine::JavaObjectRef minecraftPlugin;
    std::string persistPath;
    std::string addonsPath;

    // What the bridges of one scene share, kept by the scene (Scene::Shared).
    struct ClassState {
        bool isDestroying = false;
        MinecraftPlugin* instance = nullptr;
    };
};
