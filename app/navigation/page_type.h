// PageType: the kinds of navigator page, with their names for logs, authored data and automation
// scripts. Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class PageType : std::int32_t {
    None = 0,
    Settings = 1,
    Mods = 2,
    ModDescription = 3,
    WatchAds = 4,
    Privacy = 5,
    Instruction = 6,
    Install = 7,
    InstallResult = 8,
    Versions = 9,
    Saving = 10,
    Message = 11,
    Consent = 12,
    MainMenu = 13,
    ScreenshotViewer = 14,
};

// The value's name ("MainMenu"), or its number in decimal when the value has no name ("42").
// A page instance's root node carries this name.
std::string PageTypeName(PageType type);

// The value named `name` (exact, case-sensitive); a decimal number is accepted too, so that
// PageTypeName and this round-trip for every value. Empty when nothing matches.
std::optional<PageType> TryParsePageType(std::string_view name);
