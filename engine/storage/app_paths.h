// The app data, packaged assets and downloads folders, resolved once at start-up; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Absolute folder paths. The folders need not exist yet: whoever writes creates them.
struct AppPaths {
    std::filesystem::path appDataFolder;         // writable, survives restarts
    std::filesystem::path packagedAssetsFolder;  // read only, shipped with the program
    std::filesystem::path downloadsFolder;       // the user's Downloads folder
};

// Folders given on the command line; an empty path means "use the default".
struct AppPathOverrides {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::filesystem::path downloadsDir;
};

// What the defaults are derived from, gathered by CurrentPathEnvironment() or set by a test.
struct PathEnvironment {
    std::optional<std::string> xdgDataHome;    // $XDG_DATA_HOME
    std::optional<std::string> xdgConfigHome;  // $XDG_CONFIG_HOME (where user-dirs.dirs lives)
    std::filesystem::path home;                // $HOME, else the user's passwd entry
    std::filesystem::path executable;          // the running binary (/proc/self/exe)
    std::filesystem::path workingFolder;       // the current folder
};

// The calling process's environment.
PathEnvironment CurrentPathEnvironment();

// Resolves each folder: the override (made absolute against the working folder); else
//   data:      $XDG_DATA_HOME/modshelf (only when absolute, as XDG requires), else
//              ~/.local/share/modshelf;
//   assets:    "assets" beside the executable when that folder exists, else, for an
//              executable in a "bin" folder, "../share/modshelf" from there when that exists
//              (the installed layout), else ./assets;
//   downloads: XDG_DOWNLOAD_DIR from user-dirs.dirs, else ~/Downloads.
AppPaths ResolveAppPaths(const AppPathOverrides& overrides, const PathEnvironment& environment);

// The folder that user-dirs.dirs text assigns to `name` (e.g. "XDG_DOWNLOAD_DIR"). Values are
// "$HOME/..." or absolute paths in double quotes; anything else is ignored, as xdg-user-dirs does.
std::optional<std::filesystem::path> ParseXdgUserDir(std::string_view fileText,
                                                     std::string_view name,
                                                     const std::filesystem::path& home);

}  // namespace engine
