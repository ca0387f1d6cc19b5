// Where the desktop stand-in of the game-side plugin looks for the game and saves add-ons. Plain
// data; the default look-ups read the environment and the home folder, so make them at start-up.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/storage/file_ops.h"

namespace desktop {

struct PluginMinecraftSettings {
    // The game's data folder (--game-dir); the game counts as installed when it exists. Empty
    // means DefaultGameDir().
    std::filesystem::path gameDir;
    // Where "ApplyMod" saves add-ons (--downloads); created when missing. Empty means
    // DefaultDownloadsDir().
    std::filesystem::path downloadsDir;
    // Android package names that "IsAppInstalled" reports as installed.
    std::set<std::string, std::less<>> installedApps;
    // Faults injected into the steps of each save's copy (tests); empty otherwise.
    engine::FileStepHook saveFaults;

    // A copy with the empty folders replaced by the defaults of the user's environment.
    PluginMinecraftSettings Resolved() const;
};

// The Linux Bedrock launcher (mcpelauncher) keeps the game's data in
// <home>/.local/share/mcpelauncher/games/com.mojang, and its Flatpak build (io.mrarm.mcpelauncher)
// in <home>/.var/app/io.mrarm.mcpelauncher/data/mcpelauncher/games/com.mojang. Returns the first
// of the two that exists, else the first, so that the game reads as not installed.
std::filesystem::path DefaultGameDir(const std::filesystem::path& home);

// The game version the player last played, read from the game's own settings file in its data
// folder: "<gameDir>/minecraftpe/options.txt", whose lines are "key:value", under the key
// "last_played_version" (for instance "last_played_version:1.21.20"). That key is an assumption
// about what the Bedrock game writes there, not a documented format: when the file, the key or a
// plausible value is missing the answer is empty and the app asks the player instead. The value
// is returned trimmed, at most kMaxGameVersionLength characters, digits and dots only.
std::string LastPlayedGameVersion(const std::filesystem::path& gameDir);
inline constexpr std::size_t kMaxGameVersionLength = 32;

// XDG_DOWNLOAD_DIR from <configHome>/user-dirs.dirs ("$HOME/..." or an absolute path, as
// xdg-user-dirs writes it), else <home>/Downloads.
std::filesystem::path DefaultDownloadsDir(const std::filesystem::path& home,
                                          const std::filesystem::path& configHome);

// HOME (else the password database's home folder) and XDG_CONFIG_HOME (else <home>/.config).
std::filesystem::path HomeFolder();
std::filesystem::path ConfigHome(const std::filesystem::path& home);

}  // namespace desktop
