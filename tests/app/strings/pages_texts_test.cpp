// The page texts the templates show: assets/strings/translations.csv must load whole with the
// engine's reader, hold every language for every key, and keep its link markup intact in every
// cell.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/csv_reader.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/draw/utf8.h"

namespace {

const std::vector<std::string> kHeader = {"key", "en", "es", "pt-BR", "ru", "de", "tr", "ar"};

struct LinkScan {
    std::string fault;                   // empty when the markup is sound
    std::vector<std::string> addresses;  // in order of appearance
};

// Reads the `<link="https://...">label</link>` markup of one cell. The text layout silently
// shows a broken tag as plain text or links the rest of the paragraph, so anything short of the
// exact form is a fault here: an unquoted or single-quoted address, a link inside a link, a
// closing tag without an opening one, a link left open, a link without a label, or an address
// that is not https.
LinkScan ScanLinks(std::string_view cell) {
    constexpr std::string_view kOpen = "<link=\"";
    constexpr std::string_view kClose = "</link>";
    LinkScan scan;
    bool open = false;
    std::size_t labelStart = 0;
    std::size_t pos = 0;
    while ((pos = cell.find('<', pos)) != std::string_view::npos) {
        std::string_view rest = cell.substr(pos);
        if (rest.starts_with(kOpen)) {
            if (open) {
                scan.fault = "a link opens inside another link";
                return scan;
            }
            const std::size_t quote = cell.find('"', pos + kOpen.size());
            if (quote == std::string_view::npos || quote + 1 >= cell.size() ||
                cell[quote + 1] != '>') {
                scan.fault = "a link's address is not closed by \">";
                return scan;
            }
            std::string address(cell.substr(pos + kOpen.size(), quote - pos - kOpen.size()));
            if (!address.starts_with("https://") || address.size() <= 8 ||
                address.find_first_of(" <>") != std::string::npos) {
                scan.fault = "a link's address is not a plain https address: " + address;
                return scan;
            }
            scan.addresses.push_back(std::move(address));
            open = true;
            pos = quote + 2;
            labelStart = pos;
        } else if (rest.starts_with(kClose)) {
            if (!open) {
                scan.fault = "a closing tag without an opening one";
                return scan;
            }
            if (pos == labelStart) {
                scan.fault = "a link without a label";
                return scan;
            }
            open = false;
            pos += kClose.size();
        } else if (rest.starts_with("<link") || rest.starts_with("</link")) {
            scan.fault = "a link tag not in the form <link=\"address\">label</link>";
            return scan;
        } else {
            ++pos;
        }
    }
    if (open)
        scan.fault = "a link is never closed";
    return scan;
}

TEST(LinkMarkup, TellsSoundCellsFromBrokenOnes) {
    struct Case {
        const char* cell;
        bool sound;
        std::vector<std::string> addresses;
    };
    const std::vector<Case> cases = {
        {"No links at all, 2 < 3 and 4 > 1.", true, {}},
        {"See <link=\"https://a.example/p\">this page</link>.", true, {"https://a.example/p"}},
        {"<link=\"https://a.example\">A</link>, <link=\"https://b.example\">B</link>",
         true,
         {"https://a.example", "https://b.example"}},
        {"See <link=\"https://a.example\">this page.", false, {}},
        {"See this page</link>.", false, {}},
        {"<link=\"https://a.example\">A <link=\"https://b.example\">B</link></link>", false, {}},
        {"<link=\"https://a.example\"></link>", false, {}},
        {"<link=\"http://a.example\">A</link>", false, {}},
        {"<link=https://a.example>A</link>", false, {}},
        {"<link='https://a.example'>A</link>", false, {}},
        {"<link=\"https://a.example>A</link>", false, {}},
        {"<link =\"https://a.example\">A</link>", false, {}},
    };
    for (const Case& c : cases) {
        LinkScan scan = ScanLinks(c.cell);
        EXPECT_EQ(scan.fault.empty(), c.sound) << c.cell << " -> " << scan.fault;
        if (c.sound) {
            EXPECT_EQ(scan.addresses, c.addresses) << c.cell;
        }
    }
}

// Whether `cell` is clean UTF-8 without characters a label would draw as a box: control
// characters other than a line break, and a byte order mark that a copy from another file left.
bool IsCleanText(std::string_view cell) {
    for (std::size_t pos = 0; pos < cell.size();) {
        const char32_t cp = engine::utf8::Next(cell, pos);
        if (cp == 0xFFFD || cp == 0xFEFF || (cp < 0x20 && cp != '\n') || cp == 0x7F)
            return false;
    }
    return true;
}

TEST(CleanText, RefusesBrokenEncodingAndInvisibleCharacters) {
    EXPECT_TRUE(IsCleanText("Два шага\nخطوتان, zwei Schritte"));
    EXPECT_FALSE(IsCleanText("Caf\xE9"));  // Latin-1 saved over UTF-8
    EXPECT_FALSE(IsCleanText("\xEF\xBB\xBFHello"));
    EXPECT_FALSE(IsCleanText("Tab\there"));
    EXPECT_FALSE(IsCleanText("Line\r\nbreak"));
}

std::string ReadPagesCsv() {
    std::ifstream in(MODSHELF_TRANSLATIONS_CSV, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class PagesCsv : public ::testing::Test {
  protected:
    void SetUp() override {
        text = ReadPagesCsv();
        ASSERT_FALSE(text.empty()) << "cannot read " << MODSHELF_TRANSLATIONS_CSV;
        parse = engine::ParseCsv(text);
        ASSERT_TRUE(parse.ok) << "line " << parse.errorLine << ": " << parse.error;
        ASSERT_FALSE(parse.records.empty());
    }
    // The rows after the header.
    std::vector<engine::CsvRecord> Rows() const {
        return {parse.records.begin() + 1, parse.records.end()};
    }
    std::string text;
    engine::CsvParse parse;
};

TEST_F(PagesCsv, EveryRowHasAKeyAndAllSevenLanguages) {
    EXPECT_EQ(parse.records.front().fields, kHeader);
    std::map<std::string, int> firstLine;
    for (const engine::CsvRecord& row : Rows()) {
        // A field count off by one means an unquoted comma moved text into the next language.
        ASSERT_EQ(row.fields.size(), kHeader.size()) << "line " << row.line;
        const std::string& key = row.fields[0];
        EXPECT_FALSE(key.empty()) << "line " << row.line;
        EXPECT_EQ(key.find_first_of(" \t\n"), std::string::npos) << "line " << row.line;
        auto [first, added] = firstLine.emplace(key, row.line);
        EXPECT_TRUE(added) << key << " on line " << row.line << " repeats line " << first->second;
        for (std::size_t column = 1; column < row.fields.size(); ++column) {
            const std::string& cell = row.fields[column];
            EXPECT_NE(cell.find_first_not_of(" \t\n"), std::string::npos)
                << key << " has no " << kHeader[column] << " text";
            EXPECT_TRUE(IsCleanText(cell))
                << key << " (" << kHeader[column] << ") is not clean UTF-8 text";
            EXPECT_EQ(cell, cell.substr(0, cell.find_last_not_of(" \t\n") + 1))
                << key << " (" << kHeader[column] << ") ends in white space";
        }
    }
    // The string table the app loads keeps every row: none is skipped as faulty or repeated.
    engine::StringTableLoad load =
        engine::ParseStringTable("Translations", text, "translations.csv");
    ASSERT_TRUE(load.table) << load.error;
    EXPECT_EQ(load.table->Codes(), std::vector<std::string>(kHeader.begin() + 1, kHeader.end()));
    EXPECT_EQ(load.table->KeyCount(), Rows().size());
}

TEST_F(PagesCsv, LinkMarkupIsSoundAndEveryLanguageLinksTheSameAddresses) {
    for (const engine::CsvRecord& row : Rows()) {
        if (row.fields.size() != kHeader.size())
            continue;  // reported by the row test
        std::vector<std::string> english;
        for (std::size_t column = 1; column < row.fields.size(); ++column) {
            LinkScan scan = ScanLinks(row.fields[column]);
            EXPECT_TRUE(scan.fault.empty())
                << row.fields[0] << " (" << kHeader[column] << "): " << scan.fault;
            if (column == 1) {
                english = scan.addresses;
            } else if (scan.fault.empty()) {
                EXPECT_EQ(scan.addresses, english)
                    << row.fields[0] << " (" << kHeader[column] << ") links elsewhere than en";
            }
        }
    }
}

TEST_F(PagesCsv, HoldsTheMessagesTheAppShows) {
    // Page and mod rows share the table; a repeated key would be caught by the load test above.
    std::set<std::string> keys;
    for (const engine::CsvRecord& row : Rows())
        keys.insert(row.fields[0]);
    for (const char* message : {"msg_not_installed", "msg_check_failed", "msg_install_failed",
                                "file_saved", "file_not_saved"}) {
        EXPECT_TRUE(keys.contains(message)) << message;
    }
}

}  // namespace
