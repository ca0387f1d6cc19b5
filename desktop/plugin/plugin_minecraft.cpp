#include "desktop/plugin/plugin_minecraft.h"

#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/file_ops.h"

namespace desktop {

using engine::JavaArgs;
using engine::JavaKind;
using engine::JavaObjectRef;
using engine::JavaValue;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLogPrefix = "PluginMinecraft: ";

// A name that is a path, or a path step, would put the file outside the downloads folder (or
// nowhere). Everything else is kept byte for byte, including a space before the extension.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// How many numbered names ("Name (1).ext" to "Name (999).ext") a save tries beside a taken one.
constexpr int kMaxNumberedNames = 999;

// The name's part before its extension and the extension (from the last dot, unless the dot
// starts the name), as a browser splits a download's name to number it.
std::pair<std::string, std::string> SplitExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {name, ""};
    return {name.substr(0, dot), name.substr(dot)};
}

// The name tried for the `number`th time (0: the save name itself), short enough for the atomic
// copy's temporary file; empty when even a shortened form cannot be made.
std::string CandidateName(const std::string& name, int number) {
    if (number == 0)
        return engine::ShortenFileName(name, engine::kMaxAtomicFileNameBytes);
    auto [stem, extension] = SplitExtension(name);
    // "Dragons .mcaddon" numbers as "Dragons (1).mcaddon", not with two spaces.
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    const std::string mark = " (" + std::to_string(number) + ")";
    const std::size_t room = engine::kMaxAtomicFileNameBytes - mark.size();
    const std::string shortened = engine::ShortenFileName(stem + extension, room);
    if (shortened.empty())
        return {};
    const auto [shortStem, shortExtension] = SplitExtension(shortened);
    return shortStem + mark + shortExtension;
}

// True when the regular file at `path` holds exactly the bytes of the file at `other`.
bool SameBytes(const fs::path& path, const fs::path& other) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error)) ||
        fs::file_size(path, error) != fs::file_size(other, error) || error)
        return false;
    std::ifstream a(path, std::ios::binary);
    std::ifstream b(other, std::ios::binary);
    char left[64 * 1024];
    char right[64 * 1024];
    while (a && b) {
        a.read(left, sizeof left);
        b.read(right, sizeof right);
        if (a.gcount() != b.gcount() ||
            std::memcmp(left, right, static_cast<std::size_t>(a.gcount())) != 0)
            return false;
    }
    return a.eof() && b.eof();
}

}  // namespace

PluginMinecraft::PluginMinecraft(PluginMinecraftSettings pluginSettings)
    : settings(pluginSettings.Resolved()) {}

PluginMinecraft::~PluginMinecraft() = default;

void PluginMinecraft::Init(const JavaObjectRef& activity) {
    ready = true;
    // Before any save: the temporary files of a copy that a killed run left in the downloads
    // folder. On the worker, so that a large folder does not hold up the start.
    worker.Post([folder = settings.downloadsDir] {
        if (const int removed = engine::RemoveStaleTemporariesIn(folder); removed > 0) {
            engine::log::Info(std::string(kLogPrefix) + "removed " + std::to_string(removed) +
                              " unfinished copy(ies) from " + folder.string());
        }
    });
    engine::log::Info(std::string(kLogPrefix) + "ready (activity " +
                      (activity ? activity->ClassName() : std::string("none")) + "), game folder " +
                      settings.gameDir.string() + ", downloads " + settings.downloadsDir.string());
}

void PluginMinecraft::SetCallbacks(JavaObjectRef newCallbacks) {
    if (!ready)
        engine::log::Warning(std::string(kLogPrefix) + "SetCallbacks before Init");
    std::lock_guard lock(callbacksMutex);
    callbacks = std::move(newCallbacks);
}

bool PluginMinecraft::IsMcpeInstalled() const {
    std::error_code error;
    return std::filesystem::is_directory(settings.gameDir, error);
}

std::string PluginMinecraft::GetGameVersion() const {
    return LastPlayedGameVersion(settings.gameDir);
}

bool PluginMinecraft::IsAppInstalled(const std::string& packageName) const {
    return settings.installedApps.contains(packageName);
}

void PluginMinecraft::OpenAppByName(const std::string& packageName) {
    if (IsAppInstalled(packageName)) {
        engine::log::Info(std::string(kLogPrefix) + "opening app " + packageName);
    } else {
        engine::log::Warning(std::string(kLogPrefix) + "app " + packageName + " is not installed");
    }
}

void PluginMinecraft::ApplyMod(std::string fullPath, std::string saveName, std::string authority) {
    if (!ready)
        engine::log::Warning(std::string(kLogPrefix) + "ApplyMod before Init");
    engine::log::Info(std::string(kLogPrefix) + "ApplyMod " + fullPath + " as \"" + saveName +
                      "\" (provider " + authority + ")");
    worker.Post([this, path = std::move(fullPath), name = std::move(saveName)] {
        Report(Save(path, name));
    });
}

bool PluginMinecraft::CanSaveUnder(const std::string& saveName) {
    return IsPlainFileName(saveName) && !CandidateName(saveName, 0).empty() &&
           !CandidateName(saveName, kMaxNumberedNames).empty();
}

PluginMinecraft::SaveOutcome PluginMinecraft::Save(const std::string& fullPath,
                                                   const std::string& saveName) const {
    const std::string name =
        saveName.empty() ? std::filesystem::path(fullPath).filename().string() : saveName;
    if (name.empty())
        return SaveOutcome::Failure("there is no file name to save " + fullPath + " under");
    if (!IsPlainFileName(name)) {
        return SaveOutcome::Failure("the save name \"" + name +
                                    "\" would leave the downloads folder");
    }
    std::error_code sourceError;
    const fs::file_status source = fs::status(fullPath, sourceError);
    if (source.type() == fs::file_type::not_found)
        return SaveOutcome::Failure("no add-on file at " + fullPath);
    if (!fs::is_regular_file(source))
        return SaveOutcome::Failure("no add-on file at " + fullPath + " (not a regular file)");

    if (const engine::FileResult made = engine::CreateFolder(settings.downloadsDir); !made) {
        return SaveOutcome::Failure("could not create the downloads folder " +
                                    settings.downloadsDir.string() + ": " + made.error);
    }

    // A file already in the folder under the name is the user's: it is never replaced. The
    // add-on goes beside it under the first free numbered name, unless one of the names already
    // holds these very bytes (an earlier save of the same add-on), which is then reused.
    for (int number = 0; number <= kMaxNumberedNames; ++number) {
        const std::string candidate = CandidateName(name, number);
        if (candidate.empty())
            return SaveOutcome::Failure("the save name \"" + name +
                                        "\" cannot be shortened to fit");
        const fs::path destination = settings.downloadsDir / candidate;
        std::error_code error;
        if (fs::symlink_status(destination, error).type() != fs::file_type::not_found) {
            if (SameBytes(destination, fullPath)) {
                engine::log::Info(std::string(kLogPrefix) + "kept " + candidate + " in " +
                                  settings.downloadsDir.string() + ": it holds these bytes");
                return SaveOutcome::Saved(candidate);
            }
            continue;
        }
        // Through a temporary file that the next start removes if this process dies meanwhile.
        const engine::FileResult copied = engine::CopyNewFile(
            fullPath, destination, engine::WriteDurability::Synced, settings.saveFaults);
        if (copied.alreadyExists)
            continue;  // taken while the copy ran
        if (!copied)
            return SaveOutcome::Failure("could not write " + destination.string() + ": " +
                                        copied.error);
        engine::log::Info(std::string(kLogPrefix) + "saved " + candidate + " into " +
                          settings.downloadsDir.string());
        return SaveOutcome::Saved(candidate);
    }
    return SaveOutcome::Failure("every name for \"" + name + "\" up to \"" +
                                CandidateName(name, kMaxNumberedNames) + "\" is taken in " +
                                settings.downloadsDir.string());
}

void PluginMinecraft::Report(const SaveOutcome& outcome) {
    const std::optional<std::string>& error = outcome.error;
    if (error)
        engine::log::Error(std::string(kLogPrefix) + "ApplyMod failed: " + *error);
    JavaObjectRef target;
    {
        std::lock_guard lock(callbacksMutex);
        target = callbacks;
    }
    if (!target) {
        engine::log::Warning(std::string(kLogPrefix) + "no callback object; the " +
                             (error ? "error" : "success") + " report is dropped");
        return;
    }
    try {
        if (error) {
            target->Invoke("onError", {*error});
        } else {
            // The name actually written, which a taken name or a long one changes.
            target->Invoke("onSuccess", {outcome.savedName});
        }
    } catch (const std::exception& failure) {
        engine::log::Error(std::string(kLogPrefix) + "callback failed: " + failure.what());
    }
}

engine::JavaClassDefinition PluginMinecraft::Definition(std::shared_ptr<PluginMinecraft> plugin) {
    engine::JavaClassDefinition definition;
    definition.constructor = [] { return engine::JavaObject::Instance(kClassName); };
    const auto add = [&](const char* name, std::vector<JavaKind> parameters, JavaKind result,
                         std::function<JavaValue(PluginMinecraft&, const JavaArgs&)> body) {
        definition.staticMethods.emplace(
            name, engine::JavaStaticMethod{std::move(parameters), result,
                                           [plugin, body = std::move(body)](const JavaArgs& args) {
                                               return body(*plugin, args);
                                           }});
    };
    add("Init", {JavaKind::Object}, JavaKind::Void, [](PluginMinecraft& self, const JavaArgs& a) {
        self.Init(std::holds_alternative<JavaObjectRef>(a[0]) ? std::get<JavaObjectRef>(a[0])
                                                              : JavaObjectRef{});
        return JavaValue{};
    });
    add("SetCallbacks", {JavaKind::Object}, JavaKind::Void,
        [](PluginMinecraft& self, const JavaArgs& a) {
            self.SetCallbacks(std::holds_alternative<JavaObjectRef>(a[0])
                                  ? std::get<JavaObjectRef>(a[0])
                                  : JavaObjectRef{});
            return JavaValue{};
        });
    add("IsMcpeInstalled", {}, JavaKind::Boolean,
        [](PluginMinecraft& self, const JavaArgs&) { return JavaValue{self.IsMcpeInstalled()}; });
    add("GetGameVersion", {}, JavaKind::String,
        [](PluginMinecraft& self, const JavaArgs&) { return JavaValue{self.GetGameVersion()}; });
    add("IsAppInstalled", {JavaKind::String}, JavaKind::Boolean,
        [](PluginMinecraft& self, const JavaArgs& a) {
            return JavaValue{self.IsAppInstalled(std::get<std::string>(a[0]))};
        });
    add("OpenAppByName", {JavaKind::String}, JavaKind::Void,
        [](PluginMinecraft& self, const JavaArgs& a) {
            self.OpenAppByName(std::get<std::string>(a[0]));
            return JavaValue{};
        });
    add("ApplyMod", {JavaKind::String, JavaKind::String, JavaKind::String}, JavaKind::Void,
        [](PluginMinecraft& self, const JavaArgs& a) {
            self.ApplyMod(std::get<std::string>(a[0]), std::get<std::string>(a[1]),
                          std::get<std::string>(a[2]));
            return JavaValue{};
        });
    return definition;
}

std::shared_ptr<PluginMinecraft> RegisterPluginMinecraft(engine::JavaBridge& bridge,
                                                         PluginMinecraftSettings settings) {
    auto plugin = std::make_shared<PluginMinecraft>(std::move(settings));
    bridge.RegisterClass(PluginMinecraft::kClassName, PluginMinecraft::Definition(plugin));
    return plugin;
}

}  // namespace desktop
