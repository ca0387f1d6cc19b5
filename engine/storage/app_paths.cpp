/*
 * Turns command-line overrides and facts about the running process into the three folders in
 * AppPaths. CurrentPathEnvironment collects the facts first, and ResolveAppPaths then picks each
 * folder from them, the override first and fallbacks after. Environment variables are read only in
 * the collecting step, but resolving still touches the disk: it probes for asset folders and reads
 * user-dirs.dirs, whose text goes through ParseXdgUserDir. Nothing is cached between calls.
 */
#include "engine/storage/app_paths.h"

#include "engine/storage/file_ops.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so callers move on to their fallback.
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

fs::path HomeFolder() {
    if (auto home = Env("HOME"))
        return *home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // checked. pw_dir points into buffer; the returned path copies the text before buffer goes
    // away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

fs::path Absolute(const fs::path& path, const fs::path& base) {
    fs::path joined = path.is_absolute() ? path : base / path;
    // Purely textual: "/a/b/../c" becomes "/a/c" without looking at the disk, so symbolic links
    // are not followed.
    return joined.lexically_normal();
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // Dropping '\r' lets a line with a CRLF ending still finish at its closing quote.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

PathEnvironment CurrentPathEnvironment() {
    PathEnvironment environment;
    environment.xdgDataHome = Env("XDG_DATA_HOME");
    environment.xdgConfigHome = Env("XDG_CONFIG_HOME");
    environment.home = HomeFolder();
    std::error_code error;
    // With an error_code a failure gives an empty path instead of throwing; ResolveAppPaths tests
    // for an empty executable.
    environment.executable = fs::read_symlink("/proc/self/exe", error);
    environment.workingFolder = fs::current_path(error);
    return environment;
}

std::optional<fs::path> ParseXdgUserDir(std::string_view fileText, std::string_view name,
                                        const fs::path& home) {
    std::optional<fs::path> found;
    std::istringstream lines{std::string(fileText)};
    std::string line;
    while (std::getline(lines, line)) {
        std::string_view rest = Trim(line);
        if (rest.empty() || rest.front() == '#')
            continue;
        if (rest.substr(0, name.size()) != name)
            continue;
        rest = Trim(rest.substr(name.size()));
        // The name matched only as a prefix so far; requiring '=' next rejects longer names that
        // begin with it.
        if (rest.empty() || rest.front() != '=')
            continue;
        rest = Trim(rest.substr(1));
        // The size check keeps a lone quote from serving as both the opening and the closing one.
        if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
            continue;
        rest = rest.substr(1, rest.size() - 2);
        // The file is written for a shell: a backslash escapes the next character.
        std::string value;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size())
                ++i;
            value += rest[i];
        }
        constexpr std::string_view kHome = "$HOME";
        // Index 5 is the first character after "$HOME", so "$HOME/x" matches but "$HOMES/x" does
        // not.
        if (value.rfind(kHome, 0) == 0 && (value.size() == kHome.size() || value[5] == '/')) {
            if (home.empty())
                continue;
            std::string tail = value.substr(kHome.size());
            // Appending a path that starts with '/' would discard home, so "$HOME//Docs" has its
            // tail cut to "Docs" first.
            while (!tail.empty() && tail.front() == '/')
                tail.erase(0, 1);
            found = tail.empty() ? home : home / tail;
        } else if (!value.empty() && value.front() == '/') {
            found = fs::path(value);
        }
        // A later assignment wins, as it would in the shell.
    }
    if (found)
        *found = found->lexically_normal();
    return found;
}

AppPaths ResolveAppPaths(const AppPathOverrides& overrides, const PathEnvironment& environment) {
    const fs::path& cwd = environment.workingFolder;
    AppPaths paths;

    if (!overrides.dataDir.empty()) {
        paths.appDataFolder = Absolute(overrides.dataDir, cwd);
    } else if (environment.xdgDataHome && fs::path(*environment.xdgDataHome).is_absolute()) {
        paths.appDataFolder = Absolute(fs::path(*environment.xdgDataHome) / "modshelf", cwd);
    } else {
        paths.appDataFolder = Absolute(environment.home / ".local/share/modshelf", cwd);
    }

    if (!overrides.assetsDir.empty()) {
        paths.packagedAssetsFolder = Absolute(overrides.assetsDir, cwd);
    } else {
        const fs::path binFolder = environment.executable.parent_path();
        const fs::path besideBinary = binFolder / "assets";
        // An installed program (<prefix>/bin/modshelf) has them in <prefix>/share/modshelf,
        // wherever the prefix is: /usr, /usr/local, or a package unpacked into any folder.
        const fs::path installed = (binFolder / ".." / "share" / "modshelf").lexically_normal();
        // With no executable path both candidates would be relative, so neither is probed.
        if (!environment.executable.empty() && FolderExists(besideBinary)) {
            paths.packagedAssetsFolder = Absolute(besideBinary, cwd);
        } else if (!environment.executable.empty() && binFolder.filename() == "bin" &&
                   FolderExists(installed)) {
            paths.packagedAssetsFolder = Absolute(installed, cwd);
        } else {
            paths.packagedAssetsFolder = Absolute("assets", cwd);
        }
    }

    if (!overrides.downloadsDir.empty()) {
        paths.downloadsFolder = Absolute(overrides.downloadsDir, cwd);
    } else {
        // A relative XDG_CONFIG_HOME is ignored, just like a relative XDG_DATA_HOME.
        fs::path config =
            environment.xdgConfigHome && fs::path(*environment.xdgConfigHome).is_absolute()
                ? fs::path(*environment.xdgConfigHome)
                : environment.home / ".config";
        std::optional<fs::path> fromFile;
        FileReadResult read = ReadWholeFile(config / "user-dirs.dirs");
        if (read.ok)
            fromFile = ParseXdgUserDir(read.bytes, "XDG_DOWNLOAD_DIR", environment.home);
        paths.downloadsFolder =
            fromFile ? *fromFile : Absolute(environment.home / "Downloads", cwd);
    }
    return paths;
}

}  // namespace engine
