/*
 * Converts page kinds to text and back through one table of names, searched in order both ways. A
 * value outside the table travels as its decimal number instead, so a new kind missing from the
 * table still converts, but shows as a number.
 */
#include "app/navigation/page_type.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

// One entry per kind; the array's size follows the list.
constexpr auto kNames = std::to_array<std::pair<PageType, std::string_view>>({
    {PageType::None, "None"},
    {PageType::Settings, "Settings"},
    {PageType::Mods, "Mods"},
    {PageType::ModDescription, "ModDescription"},
    {PageType::WatchAds, "WatchAds"},
    {PageType::Privacy, "Privacy"},
    {PageType::Instruction, "Instruction"},
    {PageType::Install, "Install"},
    {PageType::InstallResult, "InstallResult"},
    {PageType::Versions, "Versions"},
    {PageType::Saving, "Saving"},
    {PageType::Message, "Message"},
    {PageType::Consent, "Consent"},
    {PageType::MainMenu, "MainMenu"},
    {PageType::ScreenshotViewer, "ScreenshotViewer"},
});

}  // namespace

std::string PageTypeName(PageType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type)
            return std::string(name);
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<PageType> TryParsePageType(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name)
            return value;
    }
    // Names are tried first, then the whole text must be a number that fits 32 bits: "13" gives
    // MainMenu, while "13x", " 13" and "+13" give nothing.
    std::int32_t number = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, number);
    if (name.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    // Not checked against the table: "42" gives a value without a name, so callers must cope with
    // kinds that no page serves.
    return static_cast<PageType>(number);
}
