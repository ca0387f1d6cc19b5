/*
 * Exercises the path from CSV text to a shown string: parsing a string table, building a service
 * from it, choosing a locale and looking texts up. The lookup, selection and startup tests share
 * one small table whose gaps force each fallback, from the selected locale to the default and then
 * to a visible marker. Log sinks catch the messages that go with faulty tables, unknown defaults
 * and missing keys, and a sink has to exist before the call whose messages it checks. Matching of
 * preferred language codes and right-to-left detection are tested as plain functions.
 */
#include "engine/i18n/localization_service.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

constexpr const char* kTable = "Translations";

// "full" is translated everywhere, "noDe" is empty in de, "onlyRu" is missing in the default,
// "short" has fewer fields than columns.
constexpr const char* kCsv =
    "key,en,ru,de\n"
    "full,Hello,Privet,Hallo\n"
    "noDe,Install,Ustanovit,\n"
    "onlyRu,,Tolko,\n"
    "short,Short\n";

// Parses the shared table and moves it into a new service. The check is an EXPECT because ASSERT
// can't be used in a function that returns a value, so the shared CSV must stay loadable. Without
// a code the first locale column, en, becomes the default.
LocalizationService MakeService(std::string_view defaultCode = {}) {
    StringTableLoad load = ParseStringTable(kTable, kCsv, "test.csv");
    EXPECT_TRUE(load.table) << load.error;
    return LocalizationService(std::move(*load.table), defaultCode);
}

std::vector<std::string> CodesOf(const LocalizationService& service) {
    std::vector<std::string> codes;
    for (const auto& locale : service.AvailableLocales())
        codes.push_back(locale.code);
    return codes;
}

TEST(LocalizationServiceTest, LocalesFollowTheColumnOrder) {
    LocalizationService service = MakeService();
    EXPECT_EQ(CodesOf(service), (std::vector<std::string>{"en", "ru", "de"}));
    // Compares addresses, not codes: the lookup must return the element of the service's own list.
    EXPECT_EQ(service.FindLocale("ru"), &service.AvailableLocales()[1]);
    EXPECT_EQ(service.FindLocale("fr"), nullptr);
    EXPECT_EQ(service.DefaultLocale(), &service.AvailableLocales()[0]);
    EXPECT_EQ(service.SelectedLocale(), service.DefaultLocale());

    // A locale's address is its identity and survives a move of the service.
    const Locale* ru = service.FindLocale("ru");
    LocalizationService moved = std::move(service);
    EXPECT_EQ(moved.FindLocale("ru"), ru);
}

// One lookup with its expected text; the selected code has to be a column of the shared table, or
// the lookup of the locale gives null and the case tests something else.
struct LookupCase {
    const char* name;
    const char* selected;  // nullptr: no locale selected
    const char* table;
    const char* key;
    const char* expected;
};
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalizationLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LocalizationLookupTest, FallsBackToTheDefaultThenToAMarker) {
    LocalizationService service = MakeService();
    const LookupCase& c = GetParam();
    service.SetSelectedLocale(c.selected ? service.FindLocale(c.selected) : nullptr);
    EXPECT_EQ(service.GetString(c.table, c.key), c.expected);
}

// For "noDe" in de the entry is empty, so en supplies "Install". "short" has no ru field at all
// and falls back the same way. "onlyRu" in de is empty in both de and en, so the marker names the
// key. A wrong table gives the marker even though the key exists in the real one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationLookupTest,
    ::testing::Values(LookupCase{"Selected", "ru", kTable, "full", "Privet"},
                      LookupCase{"DefaultSelected", "en", kTable, "full", "Hello"},
                      LookupCase{"EmptyEntryUsesDefault", "de", kTable, "noDe", "Install"},
                      LookupCase{"ShortRowUsesDefault", "ru", kTable, "short", "Short"},
                      LookupCase{"NoLocaleUsesDefault", nullptr, kTable, "full", "Hello"},
                      LookupCase{"MissingInDefaultToo", "de", kTable, "onlyRu",
                                 "[missing: onlyRu]"},
                      LookupCase{"OnlyInSelected", "ru", kTable, "onlyRu", "Tolko"},
                      LookupCase{"UnknownKey", "ru", kTable, "nope", "[missing: nope]"},
                      LookupCase{"UnknownTable", "ru", "Other", "full", "[missing: full]"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LocalizationServiceTest, SelectingSwitchesLaterLookups) {
    LocalizationService service = MakeService();
    EXPECT_EQ(service.GetString(kTable, "full"), "Hello");
    service.SetSelectedLocale(service.FindLocale("de"));
    EXPECT_EQ(service.SelectedLocale()->code, "de");
    EXPECT_EQ(service.GetString(kTable, "full"), "Hallo");
    // Null is a valid choice that clears the selection; lookups then use the default, en, and do
    // not go on with de.
    service.SetSelectedLocale(nullptr);
    EXPECT_EQ(service.SelectedLocale(), nullptr);
    EXPECT_EQ(service.GetString(kTable, "full"), "Hello");

    // A locale from elsewhere is taken by its code, never kept as a dangling pointer.
    Locale foreign{"ru"};
    // The local object has a different address from the service's own ru entry, so the next check
    // passes only if the service looked the code up again.
    service.SetSelectedLocale(&foreign);
    EXPECT_EQ(service.SelectedLocale(), service.FindLocale("ru"));
}

TEST(LocalizationServiceTest, TheDefaultLocaleIsAChoice) {
    // The default is also the first selection, so ru answers here; with en as the default this key
    // would give a marker.
    EXPECT_EQ(MakeService("ru").GetString(kTable, "onlyRu"), "Tolko");
    // The warning comes while the service is being built, so the sink has to be in place first.
    log::CapturingSink logs;
    LocalizationService unknown = MakeService("fr");
    // An unknown default code is not fatal: the first column takes over.
    EXPECT_EQ(unknown.DefaultLocale()->code, "en");
    EXPECT_TRUE(logs.Contains("default locale \"fr\" is not in table Translations"));
}

TEST(LocalizationServiceTest, AMissingKeyIsLoggedOnce) {
    LocalizationService service = MakeService();
    // Two identical lookups follow, and the count of exactly one shows that the service remembers
    // which keys it has reported, so a text asked for repeatedly does not flood the log.
    log::CapturingSink logs;
    service.GetString(kTable, "nope");
    service.GetString(kTable, "nope");
    EXPECT_EQ(logs.Count(log::Level::Warning,
                         "Localization: no text for \"nope\" in table \"Translations\""),
              1);
}

TEST(LocalizationServiceTest, AServiceWithoutATableGivesMarkers) {
    // A service built without a table must still answer each call: no locales, a null selection,
    // markers for texts and null for the startup choice.
    LocalizationService empty;
    EXPECT_TRUE(empty.AvailableLocales().empty());
    EXPECT_EQ(empty.SelectedLocale(), nullptr);
    EXPECT_EQ(empty.GetString(kTable, "full"), "[missing: full]");
    std::vector<std::string> preferred{"en"};
    EXPECT_EQ(empty.ChooseStartupLocale(preferred), nullptr);
}

// The expected value is an index into the available codes, or nothing when no preference fits.
struct MatchCase {
    const char* name;
    std::vector<std::string> preferred;
    std::vector<std::string> available;
    std::optional<std::size_t> expected;
};
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class LocaleMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(LocaleMatchTest, PicksTheBestAvailableLocale) {
    EXPECT_EQ(MatchPreferredLocale(GetParam().preferred, GetParam().available),
              GetParam().expected);
}

using Codes = std::vector<std::string>;

// Cases with a match expect index 1, so always answering the first entry would fail. Case and the
// separator don't matter: "PT_br" finds "pt-BR". For "pt-PT" the bare "pt" beats "pt-BR" although
// it comes later, and "pt-BR" is taken when there is no bare "pt". Order of preference outranks
// order of availability: de at index 1 wins over ru at index 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleMatchTest,
    ::testing::Values(MatchCase{"Exact", Codes{"ru"}, Codes{"en", "ru"}, 1},
                      MatchCase{"RegionToLanguage", Codes{"ru-RU", "en"}, Codes{"en", "ru"}, 1},
                      MatchCase{"UnderscoreAndCase", Codes{"PT_br"}, Codes{"pt", "pt-BR"}, 1},
                      MatchCase{"ExactBeatsLanguage", Codes{"pt-BR"}, Codes{"pt", "pt-BR"}, 1},
                      MatchCase{"LanguageBeatsSibling", Codes{"pt-PT"}, Codes{"pt-BR", "pt"}, 1},
                      MatchCase{"SiblingRegion", Codes{"pt-PT"}, Codes{"en", "pt-BR"}, 1},
                      MatchCase{"BareLanguageToRegion", Codes{"zh"}, Codes{"en", "zh-CN"}, 1},
                      MatchCase{"EarlierPreferenceWins", Codes{"de", "ru"}, Codes{"ru", "de"}, 1},
                      MatchCase{"SkipsUnavailable", Codes{"fr-FR", "ru"}, Codes{"en", "ru"}, 1},
                      MatchCase{"PosixSuffix", Codes{"ru_RU.UTF-8"}, Codes{"en", "ru"}, 1},
                      MatchCase{"NoMatch", Codes{"fr", "C"}, Codes{"en", "ru"}, std::nullopt},
                      MatchCase{"NothingPreferred", Codes{}, Codes{"en"}, std::nullopt},
                      MatchCase{"EmptyCodeIgnored", Codes{""}, Codes{"en"}, std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LocalizationServiceTest, StartupChoiceFallsBackToTheDefault) {
    LocalizationService service = MakeService("ru");
    // "de-AT" reaches de through its language, ahead of the exact but later "en". With "fr-FR"
    // nothing fits, so the default ru is used.
    EXPECT_EQ(service.ChooseStartupLocale(Codes{"de-AT", "en"})->code, "de");
    EXPECT_EQ(service.ChooseStartupLocale(Codes{"fr-FR"})->code, "ru");
}

struct TableCase {
    const char* name;
    std::string text;
    const char* error;  // nullptr: loads
};
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class StringTableParseTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(StringTableParseTest, RejectsAFaultyTableWithFileAndLine) {
    log::CapturingSink logs;
    StringTableLoad load = ParseStringTable(kTable, GetParam().text, "assets/t.csv");
    // A null error marks a table that should load, and the checks below apply to rejected tables
    // alone.
    if (GetParam().error == nullptr) {
        EXPECT_TRUE(load.table) << load.error;
        return;
    }
    EXPECT_FALSE(load.table);
    EXPECT_EQ(load.error, GetParam().error);
    // The log line carries the same text as the returned error, behind a fixed prefix, so both
    // name the file and line.
    EXPECT_TRUE(logs.Has(log::Level::Error, "String table: " + load.error));
}

// A header without rows is a valid table. A byte order mark and a blank line leave no record, so
// that message has no line number. Columns count from 1 with the key column included, which makes
// the empty code column 3. Codes are trimmed before the comparison, so " en" repeats "en".
INSTANTIATE_TEST_SUITE_P(
    Cases, StringTableParseTest,
    ::testing::Values(
        TableCase{"Fine", "key,en\nk,v\n", nullptr}, TableCase{"HeaderOnly", "key,en\n", nullptr},
        TableCase{"Unterminated", "key,en\nk,\"v\n", "assets/t.csv:2: unterminated quoted field"},
        TableCase{"Empty", "\xEF\xBB\xBF\r\n", "assets/t.csv: no header line"},
        TableCase{"NoKeyColumn", "id,en\n",
                  "assets/t.csv:1: the first column must be \"key\", not \"id\""},
        TableCase{"NoLocales", "key\nk\n", "assets/t.csv:1: no locale columns"},
        TableCase{"EmptyCode", "key,en,\n", "assets/t.csv:1: column 3 has no locale code"},
        TableCase{"RepeatedCode", "key,en, en\n", "assets/t.csv:1: locale \"en\" appears twice"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(StringTableTest, OddRowsAreSkippedWithAWarningNamingTheLine) {
    log::CapturingSink logs;
    StringTableLoad load = ParseStringTable(kTable,
                                            "key , en ,ru\n"
                                            " hello ,Hello ,Privet\n"
                                            "hello,Again,Snova\n"
                                            ",orphan,x\n"
                                            "wide,a,b,c\n",
                                            "t.csv");
    ASSERT_TRUE(load.table);
    EXPECT_EQ(load.table->Codes(), (Codes{"en", "ru"}));
    EXPECT_EQ(load.table->Texts("hello"), (Codes{"Hello ", "Privet"})) << "first row wins";
    EXPECT_EQ(load.table->KeyCount(), 1u);
    EXPECT_TRUE(logs.Has(log::Level::Warning,
                         "String table: t.csv:3: \"hello\" repeats line 2; row skipped"));
    EXPECT_TRUE(logs.Has(log::Level::Warning, "String table: t.csv:4: row without a key skipped"));
    EXPECT_TRUE(
        logs.Has(log::Level::Warning,
                 "String table: t.csv:5: \"wide\" has 4 fields for 3 columns; row skipped"));
}

TEST(StringTableTest, LoadsFromAFileAndNamesAMissingOne) {
    std::string folder = (std::filesystem::temp_directory_path() / "modshelf-XXXXXX").string();
    // mkdtemp replaces the six X characters in the buffer itself, so the string must be writable
    // and holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::filesystem::path file = std::filesystem::path(folder) / "translations.csv";
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the loader opens it.
    std::ofstream(file) << "\xEF\xBB\xBFkey,en,ru\r\nfile_saved,\"Saved, at last\",Sohraneno\r\n";

    StringTableLoad load = TryLoadStringTable(kTable, file);
    ASSERT_TRUE(load.table) << load.error;
    LocalizationService service(std::move(*load.table));
    EXPECT_EQ(service.GetString(kTable, "file_saved"), "Saved, at last");

    log::CapturingSink logs;
    // The folder exists and just the file is absent; both the returned error and the log must say
    // which file it was.
    StringTableLoad missing = TryLoadStringTable(kTable, file.parent_path() / "absent.csv");
    EXPECT_FALSE(missing.table);
    EXPECT_NE(missing.error.find("absent.csv"), std::string::npos) << missing.error;
    EXPECT_TRUE(logs.Contains("absent.csv"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(LocalizationServiceTest, SelectionListenerSeesEveryChoiceAndRtlCodesAreKnown) {
    LocalizationService service = MakeService("en");
    std::vector<std::string> seen;
    // Setting the listener does not report the current choice: en is already selected, yet the
    // first entry seen is "ru". The lambda writes to a local list by reference, so that list must
    // outlive the calls made through the service.
    service.SetSelectionListener(
        [&](const Locale* l) { seen.push_back(l != nullptr ? l->code : "none"); });
    service.SetSelectedLocale(service.FindLocale("ru"));
    service.SetSelectedLocale(nullptr);
    const Locale stranger{"de"};
    service.SetSelectedLocale(&stranger);  // taken by its code
    EXPECT_EQ(seen, (std::vector<std::string>{"ru", "none", "de"}));

    // The language part is compared as a whole, after "-" or "_" ends it and with case ignored:
    // "ar-EG" and "AR" count as right to left, while "arn" does not, although it begins with "ar".
    const struct {
        const char* code;
        bool rtl;
    } codes[] = {{"ar", true},  {"ar-EG", true},  {"he_IL", true}, {"fa", true}, {"AR", true},
                 {"en", false}, {"pt-BR", false}, {"tr", false},   {"", false},  {"arn", false}};
    for (const auto& c : codes)
        EXPECT_EQ(IsRightToLeftLocale(c.code), c.rtl) << c.code;
}

}  // namespace
}  // namespace engine
