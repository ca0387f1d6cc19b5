/*
 * Resolves a text through the selected locale's table column, then the default's, and ends in a
 * visible marker. A locale is handled as a pointer into one vector, filled in the constructor and
 * not resized by any method here, so its offset from the start doubles as the table column.
 * Selection, the listener and the start-up choice pass these same pointers around, and codes are
 * compared only to find one. ChooseStartupLocale merely returns its choice, which takes effect
 * once it is given to SetSelectedLocale.
 */
#include "engine/i18n/localization_service.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace engine {

namespace {

// Cuts at the first '.' or '@' and drops blanks anywhere, so "pt_BR.UTF-8" becomes "pt-br". A code
// that starts with '.' gives an empty string, which MatchPreferredLocale skips.
std::string Normalized(std::string_view code) {
    std::size_t end = code.find_first_of(".@");
    if (end != std::string_view::npos)
        code = code.substr(0, end);
    std::string text;
    for (char c : code) {
        if (c == ' ' || c == '\t')
            continue;
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the unsigned cast.
        text += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Without a '-' the search gives npos and substr keeps the whole code: "pt-br" gives "pt", "ru"
// stays "ru".
std::string LanguagePart(const std::string& normalized) {
    return normalized.substr(0, normalized.find('-'));
}

}  // namespace

LocalizationService::LocalizationService(StringTable table_, std::string_view defaultCode)
    : table(std::move(table_)) {
    locales.reserve(table.Codes().size());
    for (const auto& code : table.Codes())
        locales.push_back({code});
    if (locales.empty())
        return;
    // Taken only now that the vector is full: a push_back after this could move the elements and
    // leave the pointer dangling.
    defaultLocale = &locales.front();
    if (!defaultCode.empty()) {
        if (const Locale* found = FindLocale(defaultCode)) {
            defaultLocale = found;
        } else {
            log::Warning("Localization: default locale \"" + std::string(defaultCode) +
                         "\" is not in table " + table.Name() + "; using \"" + defaultLocale->code +
                         "\"");
        }
    }
    selected = defaultLocale;
}

// Compares byte for byte, without the normalizing of MatchPreferredLocale: "pt_br" does not find
// "pt-BR".
const Locale* LocalizationService::FindLocale(std::string_view code) const {
    for (const auto& locale : locales) {
        if (locale.code == code)
            return &locale;
    }
    return nullptr;
}

void LocalizationService::SetSelectedLocale(const Locale* locale) {
    // std::less gives a total order even for pointers into unrelated objects.
    std::less<const Locale*> before;
    // Null counts as ours, so the other branch can read locale->code. Anything outside front to
    // back is foreign, such as a pointer from another service, and must not be stored, because
    // GetString subtracts it from locales.data().
    bool ours = locale == nullptr || (!locales.empty() && !before(locale, &locales.front()) &&
                                      !before(&locales.back(), locale));
    if (ours) {
        selected = locale;
    } else {
        selected = FindLocale(locale->code);
        log::Warning("Localization: locale \"" + locale->code +
                     "\" is not one of this service's; selected by code");
    }
    // Called after the assignment and even when the selection did not change; it gets the resolved
    // pointer, not the argument.
    if (selectionListener)
        selectionListener(selected);
}

void LocalizationService::SetSelectionListener(std::function<void(const Locale*)> listener) {
    selectionListener = std::move(listener);
}

bool IsRightToLeftLocale(std::string_view code) {
    const std::string_view language = code.substr(0, code.find_first_of("-_"));
    // Languages whose usual script is Arabic, Hebrew, Syriac or Thaana.
    static constexpr std::string_view kRightToLeft[] = {"ar", "he", "iw",  "fa", "ur", "ps",
                                                        "yi", "dv", "ckb", "sd", "ug", "syr"};
    for (std::string_view rtl : kRightToLeft) {
        // The sizes are compared first because std::equal reads as many characters of rtl as
        // language has: a longer language would run past its end, and "a" would match "ar".
        if (language.size() == rtl.size() &&
            std::equal(language.begin(), language.end(), rtl.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return true;
    }
    return false;
}

std::string LocalizationService::GetString(std::string_view tableName, std::string_view key) const {
    if (tableName != table.Name() || locales.empty())
        return Missing(tableName, key);
    // Pointer subtraction has meaning only inside this vector, which SetSelectedLocale ensures.
    auto column = [this](const Locale* locale) {
        return static_cast<std::size_t>(locale - locales.data());
    };
    std::optional<std::string> text =
        table.Text(key, column(selected != nullptr ? selected : defaultLocale));
    if (!text)
        return Missing(tableName, key);
    // The key is known by now and the default's column exists, so this second look-up yields a
    // value, though it may be empty.
    if (text->empty() && selected != nullptr && selected != defaultLocale)
        text = table.Text(key, column(defaultLocale));
    if (text->empty())
        return Missing(tableName, key);
    return std::move(*text);
}

std::string LocalizationService::Missing(std::string_view tableName, std::string_view key) const {
    std::string id = std::string(tableName) + "/" + std::string(key);
    // insert reports true only the first time an id is seen. The id includes the table name, so
    // one key missing from two tables is logged twice.
    if (reportedMissing.insert(id).second) {
        log::Warning("Localization: no text for \"" + std::string(key) + "\" in table \"" +
                     std::string(tableName) + "\"");
    }
    return "[missing: " + std::string(key) + "]";
}

const Locale* LocalizationService::ChooseStartupLocale(
    std::span<const std::string> preferred) const {
    std::vector<std::string> codes;
    codes.reserve(locales.size());
    for (const auto& locale : locales)
        codes.push_back(locale.code);
    // codes was filled in the order of locales, so the index fits both. With no locales nothing
    // matches, and the null default is returned.
    if (auto index = MatchPreferredLocale(preferred, codes))
        return &locales[*index];
    return defaultLocale;
}

std::optional<std::size_t> MatchPreferredLocale(std::span<const std::string> preferred,
                                                std::span<const std::string> available) {
    std::vector<std::string> codes;
    codes.reserve(available.size());
    for (const auto& code : available)
        codes.push_back(Normalized(code));
    auto first = [&](auto&& matches) -> std::optional<std::size_t> {
        auto found = std::find_if(codes.begin(), codes.end(), matches);
        if (found == codes.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - codes.begin());
    };
    // All three tests run for one preferred code before the next is tried: with {"pt-PT", "en"}
    // wanted and {"en", "pt-BR"} available, "pt-PT" reaches the language test and gives index 1,
    // although "en" would have matched exactly.
    for (const auto& wanted : preferred) {
        std::string code = Normalized(wanted);
        if (code.empty())
            continue;
        std::string language = LanguagePart(code);
        if (auto index = first([&](const std::string& c) { return c == code; }))
            return index;
        if (auto index = first([&](const std::string& c) { return c == language; }))
            return index;
        if (auto index = first([&](const std::string& c) { return LanguagePart(c) == language; })) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace engine
