// Hands a file to another program, which imports or shows it; only the program's exit status
// comes back. For any thread.
#pragma once

#include <memory>
#include <string>

#include "engine/os/process_launcher.h"

namespace engine {

// The program is, in this order:
// 1. the one given to the constructor (the command line's --open-with), used as one program
//    path even when it contains spaces;
// 2. the Linux Bedrock launcher's "mcpelauncher-ui-qt" when it is on the search path: it takes a
//    file to import as its one positional argument, which is how the game gets an add-on on the
//    desktop. "mcpelauncher-client" is not used: it only imports a file given behind an option,
//    and the opener always passes exactly {program, path};
// 3. "xdg-open", the desktop's default handler for the file's type.
// The program is chosen again at each Open, so a launcher installed while the app runs is used.
class ExternalFileOpener {
  public:
    static constexpr const char* kGameLauncher = "mcpelauncher-ui-qt";
    static constexpr const char* kDesktopHandler = "xdg-open";

    // `openWith` empty means "choose as above"; `searchPath` is PATH's format and defaults to
    // the PATH of the app's environment.
    explicit ExternalFileOpener(std::string openWith = {},
                                std::string searchPath = ProcessLauncher::EnvironmentPath());

    // Starts the program with the file's absolute path as its one argument and returns at once.
    // True when the program was started; a missing file, or a program that cannot be started,
    // is logged at error level and gives false, so that a caller can tell the user.
    bool Open(const std::string& path);
    // As Open, with what becomes of the program (whose failing exit is the only report a handler
    // gives): null when it could not be started.
    std::shared_ptr<const ProcessOutcome> OpenWatched(const std::string& path);

    // The program Open would start now.
    std::string ResolveProgram() const;

    // The launcher of the started programs (tests wait on it).
    ProcessLauncher& Launcher() { return launcher; }

  private:
    std::string openWith;
    std::string searchPath;
    ProcessLauncher launcher;
};

}  // namespace engine
