/*
 * Builds listing texts by fetching a pattern from the translations table and filling its named
 * marks, so word order stays with each language. Sizes and dates are first reduced to plain
 * figures. A date that fails its checks is returned unchanged, and a negative size is shown as 0
 * bytes.
 */
#include "app/catalog/listing_text.h"

#include <cmath>
#include <cstdio>

#include "app/catalog/mod_description.h"
#include "app/catalog/mod_text_keys.h"
#include "engine/i18n/localization_service.h"

namespace {

std::string Text(const engine::LocalizationService& texts, std::string_view key) {
    return texts.GetString(kTranslationsTable, key);
}

// `pattern` with each "{name}" replaced by `value`.
std::string Fill(std::string pattern, std::string_view name, std::string_view value) {
    const std::string mark = "{" + std::string(name) + "}";
    // The search resumes after the inserted value, so a value that contains the mark itself is not
    // expanded again and the loop ends.
    for (std::size_t at = pattern.find(mark); at != std::string::npos;
         at = pattern.find(mark, at + value.size()))
        pattern.replace(at, mark.size(), value);
    return pattern;
}

bool Digits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return !text.empty();
}

}  // namespace

std::string AddonTypeKey(std::string_view addonType) {
    // The key is built from the type's own text, so a type added here also needs its "addon_type_"
    // entry in the table.
    if (addonType == ModDescription::kAddon || addonType == ModDescription::kResourcePack ||
        addonType == ModDescription::kBehaviourPack)
        return "addon_type_" + std::string(addonType);
    return {};
}

std::string FormatFileSize(std::int64_t bytes, const engine::LocalizationService& texts) {
    if (bytes < 1024)
        return Fill(Text(texts, "size_bytes"), "0", std::to_string(bytes < 0 ? 0 : bytes));
    const char* const units[] = {"size_kb", "size_mb", "size_gb"};
    double value = static_cast<double>(bytes) / 1024.0;
    std::size_t unit = 0;
    // Past 999.5 of a unit the rounded figure would read 1000: the next unit says it better.
    while (value >= 999.5 && unit + 1 < std::size(units)) {
        // For example, 1023500 bytes is about 999.51 KB, so it is divided once more and reads 1.0
        // MB.
        value /= 1024.0;
        ++unit;
    }
    char figure[32];
    // From 9.95 one decimal would round up to "10.0", so such values take the whole-number form
    // and read "10".
    if (value < 9.95) {
        std::snprintf(figure, sizeof figure, "%.1f", value);
    } else {
        // Rounding first sends halves upwards: 12800 bytes is 12.5 KB and reads 13, where the
        // format alone could give 12.
        std::snprintf(figure, sizeof figure, "%.0f", std::round(value));
    }
    std::string number = figure;
    if (const auto dot = number.find('.'); dot != std::string::npos)
        number.replace(dot, 1, Text(texts, "number_decimal"));
    return Fill(Text(texts, units[unit]), "0", number);
}

std::string FormatDate(std::string_view isoDate, const engine::LocalizationService& texts) {
    // The digit checks also protect the conversions below, as std::stoi throws on text without a
    // number.
    if (isoDate.size() != 10 || isoDate[4] != '-' || isoDate[7] != '-' ||
        !Digits(isoDate.substr(0, 4)) || !Digits(isoDate.substr(5, 2)) ||
        !Digits(isoDate.substr(8, 2)))
        return std::string(isoDate);
    const int month = std::stoi(std::string(isoDate.substr(5, 2)));
    const int day = std::stoi(std::string(isoDate.substr(8, 2)));
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::string(isoDate);
    std::string text = Text(texts, "date_format");
    text = Fill(std::move(text), "year", isoDate.substr(0, 4));
    // The day goes through a number to lose its leading zero: "2024-03-05" fills in day 5 and
    // looks up "month_3".
    text = Fill(std::move(text), "day", std::to_string(day));
    return Fill(std::move(text), "month", Text(texts, "month_" + std::to_string(month)));
}

std::string FormatMinGameVersion(std::string_view version,
                                 const engine::LocalizationService& texts) {
    return Fill(Text(texts, "listing_min_version"), "0", version);
}
