// Opens a web address in the user's browser. Call from the UI thread (SDL's URL opening asks for
// it on some platforms).
#pragma once

#include <string>
#include <string_view>

#include "engine/os/process_launcher.h"

namespace engine {

// Only http and https addresses are opened: a "file:" or "javascript:" address from authored
// text must not reach a handler that would run or reveal local things. Refusals are logged at
// warning level.
class BrowserOpener {
  public:
    // `browser` (the command line's --browser) is one program path that gets the address as its
    // one argument, started without a shell; empty means SDL_OpenURL, the desktop's default.
    explicit BrowserOpener(std::string browser = {});

    // Returns at once; nothing comes back. Failures are logged at error level.
    void Open(std::string_view address);

    // True for "http://" or "https://" (any letter case) followed by a host, with no spaces or
    // control characters anywhere.
    static bool IsWebAddress(std::string_view address);

    // The launcher of the started programs (tests wait on it).
    ProcessLauncher& Launcher() { return launcher; }

  private:
    std::string browser;
    ProcessLauncher launcher;
};

}  // namespace engine
