#include "engine/os/external_file_opener.h"

#include <filesystem>
#include <system_error>

#include "engine/log/log.h"

namespace engine {

ExternalFileOpener::ExternalFileOpener(std::string openWithProgram, std::string programSearchPath)
    : openWith(std::move(openWithProgram)), searchPath(std::move(programSearchPath)) {}

std::string ExternalFileOpener::ResolveProgram() const {
    if (!openWith.empty())
        return openWith;
    if (const auto launcherPath = ProcessLauncher::FindOnPath(kGameLauncher, searchPath)) {
        return launcherPath->string();
    }
    return kDesktopHandler;
}

bool ExternalFileOpener::Open(const std::string& path) {
    return OpenWatched(path) != nullptr;
}

std::shared_ptr<const ProcessOutcome> ExternalFileOpener::OpenWatched(const std::string& path) {
    std::error_code error;
    // An absolute path means the same file to a child with another working folder, and it never
    // starts with '-', so no program can take it for an option.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (path.empty() || error || !std::filesystem::is_regular_file(absolute, error)) {
        log::Error("ExternalFileOpener: no file to open at \"" + path + "\"");
        return nullptr;
    }
    const std::string program = ResolveProgram();
    auto outcome = launcher.Launch(program, absolute.string());
    if (!outcome)
        return nullptr;
    log::Info("ExternalFileOpener: opened " + absolute.string() + " with " + program);
    return outcome;
}

}  // namespace engine
