// Dotted versions ("1.21.20") of the game and of add-ons, and the rule that says whether a mod
// works with the player's game. Any thread (plain functions).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The numbers of a dotted version: one to four groups of digits separated by single dots
// ("1", "1.21", "1.21.20", "1.21.20.3"). Anything else (empty, letters, "1..2", a trailing dot,
// a group past nine digits) is no version.
std::optional<std::vector<int>> ParseDottedVersion(std::string_view text);

// -1, 0 or 1 as `a` is older than, the same as or newer than `b`, group by group; missing groups
// count as 0, so "1.21" and "1.21.0" are the same. Nothing when either is no version.
std::optional<int> CompareDottedVersions(std::string_view a, std::string_view b);

// Whether a mod whose lowest game version is `minGameVersion` works with the player's game.
enum class VersionFit {
    Works,       // the player's version is that version or newer
    NeedsNewer,  // the player's version is older
    Unknown,     // either version is missing or no version: nothing can be said
};
VersionFit FitFor(std::string_view minGameVersion, std::string_view playerVersion);

// The same version written the way a person writes it: trailing ".0" groups dropped past the
// second group ("1.21.0" is "1.21"); the text as it came when it is no version.
std::string ShortVersion(std::string_view version);
