/*
 * Fills in the folders a caller left empty and reads a version string out of the game's settings
 * file. Resolved() finds the home folder first, because both defaults are built on it, and needs
 * the configuration folder only for the downloads default. Folders that are already set pass
 * through unchanged. A missing file or folder leads to a default path or an empty string rather
 * than an error.
 */
#include "desktop/plugin/plugin_minecraft_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace desktop {

namespace {

// Reads one line of user-dirs.dirs: XDG_DOWNLOAD_DIR="$HOME/Downloads". The file is shell
// syntax, but xdg-user-dirs writes only this form; anything else is ignored, never evaluated.
std::optional<std::filesystem::path> ParseDownloadLine(std::string_view line,
                                                       const std::filesystem::path& home) {
    constexpr std::string_view kKey = "XDG_DOWNLOAD_DIR=";
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    if (!line.starts_with(kKey))
        return std::nullopt;
    line.remove_prefix(kKey.size());
    // '\r' is trimmed as well: getline removes only '\n', so a file with CRLF line ends would
    // otherwise fail the closing-quote test.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    // The length test comes first because a lone quote is both front and back, and size() - 2
    // would then wrap around.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"')
        return std::nullopt;
    std::string_view value = line.substr(1, line.size() - 2);
    std::string unescaped;
    // A backslash is dropped and the character after it is kept as it stands, so a\$b becomes a$b.
    // A backslash in last place has nothing to escape and is kept.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        unescaped += value[i];
    }
    constexpr std::string_view kHome = "$HOME";
    std::string_view text = unescaped;
    if (text == kHome)
        return home;
    // The slash is part of the test, so "$HOMEWORK/x" is refused. It is also cut off, since
    // joining a path with an absolute one discards the left side: "$HOME/Downloads" appends
    // "Downloads".
    if (text.starts_with("$HOME/"))
        return home / text.substr(kHome.size() + 1);
    if (text.starts_with("/"))
        return std::filesystem::path(text);
    return std::nullopt;
}

}  // namespace

std::filesystem::path DefaultGameDir(const std::filesystem::path& home) {
    const std::filesystem::path native = home / ".local/share/mcpelauncher/games/com.mojang";
    const std::filesystem::path flatpak =
        home / ".var/app/io.mrarm.mcpelauncher/data/mcpelauncher/games/com.mojang";
    // The overloads that take an error code make a missing or unreadable folder count as false
    // instead of throwing.
    std::error_code error;
    if (std::filesystem::is_directory(native, error))
        return native;
    if (std::filesystem::is_directory(flatpak, error))
        return flatpak;
    return native;
}

std::filesystem::path DefaultDownloadsDir(const std::filesystem::path& home,
                                          const std::filesystem::path& configHome) {
    // When the file cannot be opened the first getline fails, the loop body does not run and the
    // fallback is returned.
    std::ifstream file(configHome / "user-dirs.dirs");
    std::optional<std::filesystem::path> found;
    for (std::string line; std::getline(file, line);) {
        // The last assignment wins, as it would in the shell.
        if (auto parsed = ParseDownloadLine(line, home))
            found = std::move(parsed);
    }
    return found ? *found : home / "Downloads";
}

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset; otherwise the paths built from it would be relative to the
    // working directory.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path ConfigHome(const std::filesystem::path& home) {
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        return config;
    }
    return home / ".config";
}

PluginMinecraftSettings PluginMinecraftSettings::Resolved() const {
    PluginMinecraftSettings resolved = *this;
    if (resolved.gameDir.empty() || resolved.downloadsDir.empty()) {
        const std::filesystem::path home = HomeFolder();
        if (resolved.gameDir.empty())
            resolved.gameDir = DefaultGameDir(home);
        if (resolved.downloadsDir.empty()) {
            resolved.downloadsDir = DefaultDownloadsDir(home, ConfigHome(home));
        }
    }
    return resolved;
}

std::string LastPlayedGameVersion(const std::filesystem::path& gameDir) {
    // A settings file is a few kilobytes; a larger one is not read past this.
    constexpr std::size_t kMaxRead = 256 * 1024;
    constexpr std::string_view kKey = "last_played_version:";
    std::ifstream in(gameDir / "minecraftpe" / "options.txt", std::ios::binary);
    if (!in)
        return {};
    std::string line;
    std::size_t read = 0;
    while (read < kMaxRead && std::getline(in, line)) {
        // The extra 1 stands for the newline that getline removed, so `read` follows the position
        // in the file.
        read += line.size() + 1;
        // rfind with position 0 can match only at the start of the line, which makes this a prefix
        // test.
        if (line.rfind(kKey, 0) != 0)
            continue;
        std::string value = line.substr(kKey.size());
        const auto first = value.find_first_not_of(" \t\r");
        const auto last = value.find_last_not_of(" \t\r");
        // For a blank value `first` is npos and substr would throw, hence the check. For "
        // 1.21.20\r", first is 1 and last is 7, giving 7 characters.
        value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
        const bool plausible = !value.empty() && value.size() <= kMaxGameVersionLength &&
                               value.find_first_not_of("0123456789.") == std::string::npos;
        // The first line with the key decides: "1.21.20-beta" gives an empty answer at once, and
        // later lines are not tried.
        return plausible ? value : std::string();
    }
    return {};
}

}  // namespace desktop
