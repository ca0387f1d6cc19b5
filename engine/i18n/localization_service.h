// Localized string look-up in the selected locale, with fallbacks; for the UI thread only.
#pragma once

#include "engine/i18n/string_table.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

struct Locale {
    std::string code;  // as in the table's header, e.g. "en", "ru", "pt-BR"
};

// The locales are the columns of the table, in file order, and do not change for the life of the
// service: a `const Locale*` from it stays valid (also across a move of the service) and is the
// locale's identity.
//
// GetString fallbacks, in order: the selected locale's text; when that is missing or empty (or no
// locale is selected), the default locale's text; when that is missing too, or the table or key
// is unknown, the marker "[missing: <key>]", so an untranslated text is visible on screen rather
// than blank. Each missing key is logged once, as a warning.
class LocalizationService {
  public:
    // A service without a table, for when the table failed to load: no locales, and every look-up
    // gives the marker.
    LocalizationService() = default;
    // `defaultCode` names the default locale; empty or unknown (the latter with a warning) means
    // the first column. The default locale is also the selected one until SetSelectedLocale.
    explicit LocalizationService(StringTable table, std::string_view defaultCode = {});
    LocalizationService(const LocalizationService&) = delete;
    LocalizationService& operator=(const LocalizationService&) = delete;
    LocalizationService(LocalizationService&&) = default;
    LocalizationService& operator=(LocalizationService&&) = default;

    // The available locales, in the table's column order.
    const std::vector<Locale>& AvailableLocales() const { return locales; }
    // The locale whose code is exactly `code`; null when there is none.
    const Locale* FindLocale(std::string_view code) const;
    // Null only when there are no locales.
    const Locale* DefaultLocale() const { return defaultLocale; }

    // May be null: a stored code that matched nothing selects no locale, and look-ups then use
    // the default locale.
    const Locale* SelectedLocale() const { return selected; }
    // Switches every later look-up. A pointer that is not one of AvailableLocales() is taken by
    // its code (null when the code is unknown), with a warning.
    void SetSelectedLocale(const Locale* locale);
    // Runs after every SetSelectedLocale with the locale then selected (may be null): the host
    // sets the text direction from it, whichever page or start-up step chose the locale.
    void SetSelectionListener(std::function<void(const Locale*)> listener);

    // The text of `key` in table `tableName`, with the fallbacks above.
    std::string GetString(std::string_view tableName, std::string_view key) const;

    // The start-up choice: the best match for the system's preferred locale codes (see
    // MatchPreferredLocale), else the default locale.
    const Locale* ChooseStartupLocale(std::span<const std::string> preferred) const;

  private:
    std::string Missing(std::string_view tableName, std::string_view key) const;

    StringTable table;
    std::vector<Locale> locales;
    const Locale* defaultLocale = nullptr;
    const Locale* selected = nullptr;
    mutable std::unordered_set<std::string> reportedMissing;
    std::function<void(const Locale*)> selectionListener;
};

// Whether a locale code ("ar", "ar-EG", "he_IL", "fa") names a language written right to left.
bool IsRightToLeftLocale(std::string_view code);

// The index in `available` that best serves `preferred` (most preferred first, e.g. {"ru-RU",
// "en"}), or nothing. For each preferred code in turn: an available code equal to it, then one
// equal to its language part, then one with the same language part; the first preferred code with
// any match wins, and among equal matches the earliest available one. Codes compare without case,
// with '_' and '-' alike, and without a POSIX ".UTF-8" or "@variant" suffix.
std::optional<std::size_t> MatchPreferredLocale(std::span<const std::string> preferred,
                                                std::span<const std::string> available);

}  // namespace engine
