/*
 * Turns dotted text into numbers, and builds comparison, fit and short display on that one parser.
 * Text the parser rejects never counts as version 0: comparison gives nothing, the fit is Unknown
 * and the short form is the input.
 */
#include "app/catalog/game_version.h"

#include <algorithm>

std::optional<std::vector<int>> ParseDottedVersion(std::string_view text) {
    constexpr std::size_t kMaxGroups = 4;
    constexpr std::size_t kMaxDigits = 9;
    std::vector<int> groups;
    std::size_t pos = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Nine digits reach at most 999999999, which fits a 32-bit int, so the multiplication
            // below cannot overflow.
            if (++digits > kMaxDigits)
                return std::nullopt;
            value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        // Zero digits here covers empty text, "1..2" and a trailing dot, since the loop comes back
        // after each dot expecting another group.
        if (digits == 0 || groups.size() == kMaxGroups)
            return std::nullopt;
        groups.push_back(value);
        if (pos == text.size())
            return groups;
        if (text[pos] != '.')
            return std::nullopt;
        ++pos;
    }
}

std::optional<int> CompareDottedVersions(std::string_view a, std::string_view b) {
    const auto left = ParseDottedVersion(a);
    const auto right = ParseDottedVersion(b);
    if (!left || !right)
        return std::nullopt;
    const std::size_t groups = std::max(left->size(), right->size());
    for (std::size_t i = 0; i < groups; ++i) {
        const int l = i < left->size() ? (*left)[i] : 0;
        const int r = i < right->size() ? (*right)[i] : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

VersionFit FitFor(std::string_view minGameVersion, std::string_view playerVersion) {
    // The player's version goes first, so 1.21.0 against a minimum of 1.20.30 gives 1, which means
    // Works.
    const auto order = CompareDottedVersions(playerVersion, minGameVersion);
    if (!order)
        return VersionFit::Unknown;
    return *order >= 0 ? VersionFit::Works : VersionFit::NeedsNewer;
}

std::string ShortVersion(std::string_view version) {
    auto groups = ParseDottedVersion(version);
    if (!groups)
        return std::string(version);
    while (groups->size() > 2 && groups->back() == 0)
        groups->pop_back();
    std::string out;
    for (std::size_t i = 0; i < groups->size(); ++i)
        out += (i > 0 ? "." : "") + std::to_string((*groups)[i]);
    return out;
}
