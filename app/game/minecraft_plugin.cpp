#include "app/game/minecraft_plugin.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "app/game/mc_plugin_callback.h"
#include "engine/log/log.h"
#include "engine/os/external_file_opener.h"
#include "engine/scene/scene.h"
#include "engine/storage/app_paths.h"
#include "engine/storage/file_ops.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/url_request.h"

namespace {

constexpr const char* kLogPrefix = "MinecraftPlugin: ";

void LogError(const std::string& message) {
    engine::log::Error(kLogPrefix + message);
}

// A file:// address for an absolute path. Bytes other than unreserved characters and '/' are
// percent-encoded, so that a space, '#' or '?' in a file name names the file instead of ending
// the path.
std::string FileUrl(const std::filesystem::path& path) {
    const std::string text = std::filesystem::absolute(path).lexically_normal().string();
    std::string url = "file://";
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

bool IsHttpUrl(const std::string& url) {
    std::string scheme;
    for (char c : url.substr(0, url.find(':')))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

// The app data folder without a trailing slash, so that "/addons/" follows it once.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

// The scene forgets its bridge in the destruction step, which runs before the destructor.
MinecraftPlugin::~MinecraftPlugin() = default;

bool MinecraftPlugin::IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

MinecraftPlugin* MinecraftPlugin::Instance(engine::Scene& scene) {
    ClassState& state = scene.Shared<ClassState>();
    if (state.instance == nullptr && !state.isDestroying) {
        engine::SceneObject& holder = scene.Root().CreateChild(kObjectName);
        state.instance = &holder.AddComponent<MinecraftPlugin>();
    }
    return state.instance;
}

void MinecraftPlugin::OnCreate() {
    persistPath = WithoutTrailingSlash(appPaths->appDataFolder.string());
    addonsPath = persistPath + "/addons/";
    // The temporary files of a copy that a killed run left in the app's own add-on folder.
    if (const int removed = engine::RemoveStaleTemporariesIn(addonsPath); removed > 0) {
        engine::log::Info(kLogPrefix + std::string("removed ") + std::to_string(removed) +
                          " unfinished add-on copy(ies)");
    }
    // The activity handle is a local: it is released when this step ends, on every road.
    const engine::JavaObjectRef activity = javaBridge->HostActivity();
    try {
        minecraftPlugin = javaBridge->NewObject(kPluginClass);
    } catch (const engine::JavaException& e) {
        engine::log::Error(e.what());
        return;
    }
    // A failed Init keeps the object: later calls still go to it.
    TryCallPlugin("Init", {activity});
}

void MinecraftPlugin::OnDestroy() {
    ClassState& state = OwnerScene().Shared<ClassState>();
    state.isDestroying = true;
    if (state.instance == this)
        state.instance = nullptr;
}

bool MinecraftPlugin::TryCallPlugin(const char* method, const engine::JavaArgs& args) {
    try {
        javaBridge->CallStatic(minecraftPlugin, method, args);
        return true;
    } catch (const engine::JavaException& e) {
        engine::log::Error(e.what());
        return false;
    }
}

bool MinecraftPlugin::TryCallPluginBoolean(const char* method, const engine::JavaArgs& args,
                                           bool& result) {
    try {
        result = javaBridge->CallStaticBoolean(minecraftPlugin, method, args);
        return true;
    } catch (const engine::JavaException& e) {
        engine::log::Error(e.what());
        return false;
    }
}

void MinecraftPlugin::SetCallbacks(std::function<void(const std::string&)> onSuccess,
                                   std::function<void(const std::string&)> onError) {
    auto callback = std::make_shared<McPluginCallback>();
    callback->OnOperationSuccess = std::move(onSuccess);
    callback->OnOperationError = std::move(onError);
    // The plugin keeps the object alive; the bridge keeps no reference to it.
    TryCallPlugin("SetCallbacks", {McPluginCallback::MakeJavaObject(*javaBridge, callback)});
}

std::optional<bool> MinecraftPlugin::TryCheckMcpeInstalled() {
    bool installed = false;
    if (!TryCallPluginBoolean("IsMcpeInstalled", {}, installed))
        return std::nullopt;
    return installed;
}

bool MinecraftPlugin::CheckMcpeInstalled() {
    return TryCheckMcpeInstalled().value_or(false);
}

std::string MinecraftPlugin::GameVersion() {
    try {
        const engine::JavaValue value =
            javaBridge->CallStatic(minecraftPlugin, "GetGameVersion", {});
        if (const auto* text = std::get_if<std::string>(&value))
            return *text;
    } catch (const engine::JavaException& e) {
        // An older plugin has no such method: the player is asked instead.
        engine::log::Warning(std::string("The plugin cannot tell the game version: ") + e.what());
    }
    return {};
}

bool MinecraftPlugin::CheckAppInstalled(const std::string& packageName) {
    bool installed = false;
    return TryCallPluginBoolean("IsAppInstalled", {packageName}, installed) && installed;
}

void MinecraftPlugin::OpenApp(const std::string& packageName) {
    TryCallPlugin("OpenAppByName", {packageName});
}

std::shared_ptr<const engine::ProcessOutcome> MinecraftPlugin::AddModFromApp(
    const std::string& modName) {
    if (!MoveToPersistFolderInternal(modName))
        return nullptr;
    return fileOpener->OpenWatched(addonsPath + modName);
}

bool MinecraftPlugin::AddModFromAppManually(const std::string& modName,
                                            const std::string& saveFileName) {
    // A save name that would leave the plugin's folder is refused before anything is written.
    if (!saveFileName.empty() && !IsPlainFileName(saveFileName)) {
        LogError("refused the save name \"" + saveFileName + "\": it is not a plain file name");
        return false;
    }
    if (!MoveToPersistFolderInternal(modName))
        return false;
    return CallAddModNative(modName, saveFileName);
}

bool MinecraftPlugin::CallAddModNative(const std::string& modName,
                                       const std::string& saveFileName) {
    if (!IsPlainFileName(modName)) {
        LogError("refused the add-on name \"" + modName + "\": it is not a plain file name");
        return false;
    }
    if (!saveFileName.empty() && !IsPlainFileName(saveFileName)) {
        LogError("refused the save name \"" + saveFileName + "\": it is not a plain file name");
        return false;
    }
    if (addonsPath.empty()) {
        LogError("no add-ons folder yet for \"ApplyMod\"");
        return false;
    }
    return TryCallPlugin("ApplyMod", {addonsPath + modName, saveFileName,
                                      javaBridge->AppIdentifier() + ".provider"});
}

bool MinecraftPlugin::MoveToPersistFolderInternal(const std::string& modName) {
    // An earlier copy is not deleted first: the write replaces it whole through a renamed
    // temporary file, so a failed copy leaves the earlier one rather than none.
    return MoveModToPersistFolder(modName);
}

bool MinecraftPlugin::MoveModToPersistFolder(const std::string& modName) {
    if (!IsPlainFileName(modName)) {
        LogError("refused the add-on name \"" + modName + "\": it is not a plain file name");
        return false;
    }
    if (addonsPath.empty()) {
        LogError("no add-ons folder yet to copy " + modName + " to");
        return false;
    }
    const std::filesystem::path source = appPaths->packagedAssetsFolder / "addons" / modName;
    const std::string destination = addonsPath + modName;

    // On the desktop the package is a plain folder: the file is copied by the kernel into a
    // temporary file and renamed, at the speed of cp and without holding it in memory. A package
    // whose assets are not plain files (an Android archive) is read through a URL request.
    if (engine::FolderExists(appPaths->packagedAssetsFolder)) {
        if (!engine::FileExists(source)) {
            LogError("cannot read the packaged add-on " + source.string() + ": no such file");
            return false;
        }
        if (!CheckDirectory())
            return false;
        // The copy can be made again from the package, so it is replaced atomically but not synced.
        const engine::FileResult copied =
            engine::CopyWholeFile(source, destination, engine::WriteDurability::Unsynced);
        if (!copied)
            LogError("cannot copy " + modName + " into the add-on folder: " + copied.error);
        return copied.ok;
    }

    // The request releases itself when it leaves scope, on every road.
    engine::UrlRequest request(FileUrl(source));
    request.Send();
    request.WaitUntilDone();
    if (request.Result() != engine::UrlResult::Success) {
        LogError("cannot read the packaged add-on " + source.string() + ": " + request.Error());
        return false;
    }
    const std::string& bytes = request.ReceivedBytes();
    if (!CheckDirectory())
        return false;
    const engine::FileResult written =
        engine::WriteWholeFile(destination, bytes, engine::WriteDurability::Unsynced);
    request.Release();
    if (!written) {
        LogError("cannot copy " + modName + " into the add-on folder: " + written.error);
        return false;
    }
    return true;
}

bool MinecraftPlugin::CheckDirectory() {
    if (addonsPath.empty()) {
        LogError("there is no add-on folder (no app paths)");
        return false;
    }
    if (engine::FolderExists(addonsPath))
        return true;
    const engine::FileResult made = engine::CreateFolder(addonsPath);
    if (!made)
        LogError("cannot create the add-on folder: " + made.error);
    return made.ok;
}

void MinecraftPlugin::AddModFromNetwork(const std::string& url, const std::string& modName) {
    if (!IsPlainFileName(modName)) {
        LogError("refused the add-on name \"" + modName + "\": it is not a plain file name");
        return;
    }
    if (!CheckDirectory())
        return;
    if (engine::FileExists(addonsPath + modName)) {
        CallAddModNative(modName, "");
        return;
    }
    DownloadMod(url, modName, [this, modName](bool status) {
        OnDownloadCompleted.Raise(status);
        if (!status)
            return;
        preferences->SetString(kLastModNameKey, modName);
        CallAddModNative(modName, "");
    });
}

void MinecraftPlugin::DownloadMod(const std::string& url, const std::string& modName,
                                  std::function<void(bool)> onComplete) {
    if (!IsPlainFileName(modName)) {
        LogError("refused the add-on name \"" + modName + "\": it is not a plain file name");
        if (onComplete)
            onComplete(false);
        return;
    }
    StartRoutine(FileDownloader(url, addonsPath + modName, std::move(onComplete)));
}

engine::Routine MinecraftPlugin::FileDownloader(std::string url, std::string path,
                                                std::function<void(bool)> onComplete) {
    if (!IsHttpUrl(url)) {
        // file:// would read a local file; only the network is asked on this road.
        LogError("refused to download \"" + url + "\": only http and https addresses are used");
        if (onComplete)
            onComplete(false);
        co_return;
    }
    // Owned by the routine's frame, so stopping the routine early releases it too.
    auto request = std::make_unique<engine::UrlRequest>(url);
    request->Send();
    while (!request->IsDone()) {
        OnDownloadProgress.Raise(request->Progress());
        co_await engine::WaitSeconds(0.1);
    }
    bool written = false;
    if (request->Result() != engine::UrlResult::Success) {
        // Every result but Success has no body: writing one would report an empty file as done.
        engine::log::Info(request->Error());
    } else if (CheckDirectory()) {
        const engine::FileResult result = engine::WriteWholeFile(path, request->ReceivedBytes());
        if (result) {
            written = true;
        } else {
            LogError("cannot write the downloaded add-on: " + result.error);
        }
    }
    request->Release();
    if (onComplete)
        onComplete(written);
}
