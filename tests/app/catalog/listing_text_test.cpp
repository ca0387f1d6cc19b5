/*
 * Checks how file sizes, dates and the lowest game version are worded in English and German, and
 * how an add-on type becomes a text key. Texts builds a LocalizationService from a small table in
 * memory, and the format functions take their unit texts, decimal sign and date pattern from it.
 * The same input can therefore be compared in both languages without the app's real translations.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/catalog/listing_text.h"
#include "engine/i18n/localization_service.h"
#include "engine/i18n/string_table.h"

namespace {

// The listing's words in two languages that write numbers and dates differently.
engine::LocalizationService Texts(const char* code) {
    // Cells that hold a comma are quoted, such as the German decimal sign and the English date
    // pattern. Only the two months the tests use are listed.
    const char* csv =
        "key,en,de\n"
        "size_bytes,{0} B,{0} B\n"
        "size_kb,{0} KB,{0} KB\n"
        "size_mb,{0} MB,{0} MB\n"
        "size_gb,{0} GB,{0} GB\n"
        "number_decimal,.,\",\"\n"
        "date_format,\"{month} {day}, {year}\",{day}. {month} {year}\n"
        "month_2,Feb,Feb.\n"
        "month_11,Nov,Nov.\n"
        "listing_min_version,{0} or later,ab {0}\n";
    return engine::LocalizationService(
        *engine::ParseStringTable("Translations", csv, "listing.csv").table, code);
}

TEST(ListingText, FileSizesReadAsAPersonWritesThem) {
    const engine::LocalizationService en = Texts("en");
    const engine::LocalizationService de = Texts("de");
    struct Case {
        std::int64_t bytes;
        const char* en;
        const char* de;
    };
    // Each unit is 1024 of the one before. 9847 / 1024 is 9.62 and reads 9.6 KB; 5 MB and 400 KB
    // make 5.39 MB, which reads 5.4. A negative size counts as 0.
    const Case cases[] = {
        {0, "0 B", "0 B"},
        {1023, "1023 B", "1023 B"},
        {1024, "1.0 KB", "1,0 KB"},
        {9847, "9.6 KB", "9,6 KB"},
        {10200, "10 KB", "10 KB"},  // 9.96 rounds to ten, and from ten on there is no decimal
        {1023 * 1024, "1.0 MB", "1,0 MB"},  // 1023 KB would read as four figures
        {5 * 1024 * 1024 + 400 * 1024, "5.4 MB", "5,4 MB"},
        {3'000'000'000LL, "2.8 GB", "2,8 GB"},
        {-5, "0 B", "0 B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FormatFileSize(c.bytes, en), c.en);
        EXPECT_EQ(FormatFileSize(c.bytes, de), c.de);
    }
}

TEST(ListingText, DatesFollowTheLanguagesPatternAndOddTextsStayAsTheyAre) {
    const engine::LocalizationService en = Texts("en");
    const engine::LocalizationService de = Texts("de");
    EXPECT_EQ(FormatDate("2026-11-28", en), "Nov 28, 2026");
    // The day and month lose their leading zero: 09 reads as 9, and 02 finds month_2.
    EXPECT_EQ(FormatDate("2026-02-09", de), "9. Feb. 2026");
    for (const char* odd : {"", "2026-13-01", "2026-1-01", "yesterday", "2026-02-00"})
        EXPECT_EQ(FormatDate(odd, en), odd);
    EXPECT_EQ(FormatMinGameVersion("1.20.50", de), "ab 1.20.50");
    EXPECT_EQ(AddonTypeKey("resource_pack"), "addon_type_resource_pack");
    // A type that is not known gives an empty key instead of an invented one.
    EXPECT_EQ(AddonTypeKey("skin_pack"), "");
}

}  // namespace
