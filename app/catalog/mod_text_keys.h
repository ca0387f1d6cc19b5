// The localization keys built from a mod id: the table name and "<prefix><id + 1>".
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view kTranslationsTable = "Translations";
inline constexpr std::string_view kModTitleKeyPrefix = "mod_title_";
inline constexpr std::string_view kModDescriptionKeyPrefix = "mod_descr_";
inline constexpr std::string_view kModVersionsKeyPrefix = "versions_";

// `prefix` followed by id + 1 in decimal ("mod_title_" and 1 for mod id 0).
std::string ModTextKey(std::string_view prefix, std::int32_t id);
std::string ModTitleKey(std::int32_t id);
std::string ModDescriptionKey(std::int32_t id);
std::string ModVersionsKey(std::int32_t id);
