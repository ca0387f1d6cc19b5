// The texts of a mod's listing (the description page's facts), made from its catalog record in
// the selected language: the add-on type's name, a file size with its unit, a date, and the lowest
// game version. The words and patterns are keys of the table "Translations". UI thread only (the
// localization service's thread).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class LocalizationService;
}

// The key of the add-on type's name ("addon_type_addon", ...); empty for a type not known.
std::string AddonTypeKey(std::string_view addonType);

// "512 B", "9.6 KB", "12 MB", "1.4 GB": units of 1024, one decimal below 10 and none from there,
// with the language's decimal separator ("number_decimal") and unit pattern ("size_kb": "{0} KB").
std::string FormatFileSize(std::int64_t bytes, const engine::LocalizationService& texts);

// "YYYY-MM-DD" in the language's pattern ("date_format": "{month} {day}, {year}", with the month's
// name "month_1" to "month_12"); a text that is not such a date is given back as it is.
std::string FormatDate(std::string_view isoDate, const engine::LocalizationService& texts);

// The lowest game version as a sentence part ("listing_min_version": "{0} or later").
std::string FormatMinGameVersion(std::string_view version,
                                 const engine::LocalizationService& texts);
