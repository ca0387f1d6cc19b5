#include "desktop/plugin/plugin_minecraft.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/log/log.h"

namespace desktop {

using engine::JavaArgs;
using engine::JavaKind;
using engine::JavaObjectRef;
using engine::JavaValue;

namespace {

constexpr const char* kLogPrefix = "PluginMinecraft: ";

std::string SystemError(int code) {
    return std::strerror(code);
}

// A name that is a path, or a path step, would put the file outside the downloads folder (or
// nowhere). Everything else is kept byte for byte, including a space before the extension.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Closes a descriptor when the copy leaves by any road.
class FileDescriptor {
  public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }
    // The result of close(2), which can report a failed write.
    int Close() {
        const int result = fd >= 0 ? ::close(fd) : 0;
        fd = -1;
        return result;
    }

  private:
    int fd;
};

// Copies everything from `from` to `to`; 0 or the errno of the failure.
int CopyAll(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer + written, static_cast<size_t>(got - written));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            written += put;
        }
    }
}

}  // namespace

PluginMinecraft::PluginMinecraft(PluginMinecraftSettings pluginSettings)
    : settings(pluginSettings.Resolved()) {}

PluginMinecraft::~PluginMinecraft() = default;

void PluginMinecraft::Init(const JavaObjectRef& activity) {
    ready = true;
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

std::optional<std::string> PluginMinecraft::Save(const std::string& fullPath,
                                                 const std::string& saveName) const {
    const std::string name =
        saveName.empty() ? std::filesystem::path(fullPath).filename().string() : saveName;
    if (name.empty())
        return "there is no file name to save " + fullPath + " under";
    if (!IsPlainFileName(name)) {
        return "the save name \"" + name + "\" would leave the downloads folder";
    }

    FileDescriptor source(::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.Get() < 0) {
        if (errno == ENOENT)
            return "no add-on file at " + fullPath;
        return "could not read " + fullPath + ": " + SystemError(errno);
    }
    struct stat info {};
    if (::fstat(source.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return "no add-on file at " + fullPath + " (not a regular file)";
    }

    std::error_code folderError;
    std::filesystem::create_directories(settings.downloadsDir, folderError);
    if (folderError) {
        return "could not create the downloads folder " + settings.downloadsDir.string() + ": " +
               folderError.message();
    }

    const std::filesystem::path destination = settings.downloadsDir / name;
    const std::filesystem::path temporary = settings.downloadsDir / ("." + name + ".part");
    // A stale temporary (or a link planted under its name) is removed, and the new one is made
    // exclusively, so the copy never writes through a link.
    ::unlink(temporary.c_str());
    FileDescriptor target(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (target.Get() < 0) {
        return "could not write " + destination.string() + ": " + SystemError(errno);
    }
    int failure = CopyAll(source.Get(), target.Get());
    if (failure == 0 && ::fsync(target.Get()) != 0)
        failure = errno;
    if (target.Close() != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), destination.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return "could not write " + destination.string() + ": " + SystemError(failure);
    }
    engine::log::Info(std::string(kLogPrefix) + "saved " + name + " into " +
                      settings.downloadsDir.string());
    return std::nullopt;
}

void PluginMinecraft::Report(const std::optional<std::string>& error) {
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
            target->Invoke("onSuccess");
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
