// The desktop stand-in of the game-side plugin, class "com.mcpe.mcplugin.PluginMinecraft" on the
// Java bridge. Its methods are called from the UI thread through the bridge; "ApplyMod" works on
// the plugin's own worker thread, which also delivers every "onSuccess" and "onError".
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "desktop/plugin/plugin_minecraft_settings.h"
#include "desktop/plugin/serial_worker.h"
#include "engine/os/java_bridge.h"

namespace desktop {

class PluginMinecraft {
  public:
    static constexpr const char* kClassName = "com.mcpe.mcplugin.PluginMinecraft";
    static constexpr const char* kCallbackInterface = "com.mcpe.mcplugin.McPluginCallback";

    // Empty folders in `settings` are filled with the user's defaults.
    explicit PluginMinecraft(PluginMinecraftSettings settings);
    // Finishes the saves already asked for (their reports included), then joins the worker.
    ~PluginMinecraft();
    PluginMinecraft(const PluginMinecraft&) = delete;
    PluginMinecraft& operator=(const PluginMinecraft&) = delete;

    // "Init": the plugin is ready, and the unfinished copies a killed run left in the downloads
    // folder are removed (on the worker, before any save). Calls before it still work but are
    // logged as warnings.
    void Init(const engine::JavaObjectRef& activity);
    bool IsReady() const { return ready; }

    // "SetCallbacks": keeps `callbacks` (a "com.mcpe.mcplugin.McPluginCallback" object) as the
    // one every later report goes to; the one before is dropped. Any thread.
    void SetCallbacks(engine::JavaObjectRef callbacks);

    // "IsMcpeInstalled": the game's data folder exists.
    bool IsMcpeInstalled() const;
    // "GetGameVersion": the game version the player last played, as the game recorded it in its
    // data folder (see LastPlayedGameVersion); empty when it cannot be told.
    std::string GetGameVersion() const;
    // "IsAppInstalled": `packageName` is one of the settings' installed apps.
    bool IsAppInstalled(const std::string& packageName) const;
    // "OpenAppByName": there is nothing to launch on the desktop, so this only logs.
    void OpenAppByName(const std::string& packageName);

    // "ApplyMod": on the worker, copies the file at `fullPath` into the downloads folder as
    // `saveName` (empty: the file's own name), through a temporary file renamed into place, then
    // calls "onSuccess" with the name written, or "onError" with a readable message, on the
    // latest callback object. A file already there is never replaced: the copy goes beside it
    // as "Name (1).ext", "Name (2).ext", ..., unless that file holds the same bytes, which is
    // then kept as the save. A name too long for the file system (with the temporary file's
    // suffix) is shortened before its extension. A save name that is a path ('/' or '\\' in it,
    // "." or "..") is refused and nothing is written. The authority is only logged: the desktop
    // reads files directly.
    void ApplyMod(std::string fullPath, std::string saveName, std::string authority);

    // True when an add-on can be saved under `saveName` and under each numbered name beside it:
    // a plain file name, valid UTF-8, with an extension that leaves room for the name once it
    // is shortened to fit the file system.
    static bool CanSaveUnder(const std::string& saveName);

    const PluginMinecraftSettings& Settings() const { return settings; }
    std::thread::id WorkerThreadId() const { return worker.ThreadId(); }

    // The bridge class whose constructor and static methods reach `plugin`; they share it, as
    // Java's static members share the class.
    static engine::JavaClassDefinition Definition(std::shared_ptr<PluginMinecraft> plugin);

  private:
    // The name written into the downloads folder, or the error message.
    struct SaveOutcome {
        std::string savedName;
        std::optional<std::string> error;
        static SaveOutcome Saved(std::string name) { return {std::move(name), std::nullopt}; }
        static SaveOutcome Failure(std::string message) { return {{}, std::move(message)}; }
    };
    SaveOutcome Save(const std::string& fullPath, const std::string& saveName) const;
    void Report(const SaveOutcome& outcome);

    const PluginMinecraftSettings settings;
    std::atomic<bool> ready{false};
    mutable std::mutex callbacksMutex;
    engine::JavaObjectRef callbacks;
    SerialWorker worker;  // last: joined first, while the fields its jobs use still exist
};

// Registers the stand-in as "com.mcpe.mcplugin.PluginMinecraft" on `bridge` (at start-up, on the
// UI thread) and returns it. The bridge owns it from then on: destroying the bridge joins its
// worker, so destroy the bridge before what the callback handlers reach.
std::shared_ptr<PluginMinecraft> RegisterPluginMinecraft(engine::JavaBridge& bridge,
                                                         PluginMinecraftSettings settings);

}  // namespace desktop
