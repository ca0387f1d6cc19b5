/*
 * Feeds small CSV texts to the parser and compares the records, or the error and its line, with
 * what each case spells out. Good input must give exact fields and the line each record starts on,
 * while bad input must give no records at all. Cases are table driven, and their names become the
 * test names.
 */
#include "engine/i18n/csv_reader.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Drops the line numbers so that a whole parse can be compared with nested lists in one check.
Rows FieldsOf(const CsvParse& parse) {
    Rows rows;
    for (const auto& record : parse.records)
        rows.push_back(record.fields);
    return rows;
}

struct CsvCase {
    const char* name;
    std::string text;
    Rows rows;
};
// GoogleTest finds this by argument lookup and prints the short name instead of the raw bytes of
// the case.
void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvReaderTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderTest, ReadsTheFields) {
    CsvParse parse = ParseCsv(GetParam().text);
    ASSERT_TRUE(parse.ok) << parse.errorLine << ": " << parse.error;
    EXPECT_EQ(FieldsOf(parse), GetParam().rows);
}

// Inside quotes a doubled quote stands for one, so four quotes in a row read as a single quote
// character, and a CR LF becomes a plain line feed. A quote in the middle of an unquoted field is
// ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReaderTest,
    ::testing::Values(
        CsvCase{"Plain",
                "key,en,ru\nhello,Hello,Privet\n",
                {{"key", "en", "ru"}, {"hello", "Hello", "Privet"}}},
        CsvCase{"NoFinalLineBreak", "a,b", {{"a", "b"}}},
        CsvCase{"CrLfAndBom", "\xEF\xBB\xBFkey,en\r\nk,v\r\n", {{"key", "en"}, {"k", "v"}}},
        CsvCase{"LoneCr", "a\rb", {{"a"}, {"b"}}},
        CsvCase{"QuotedComma", "k,\"one, two\"", {{"k", "one, two"}}},
        CsvCase{"DoubledQuotes", "k,\"say \"\"hi\"\"\",\"\"\"\"", {{"k", "say \"hi\"", "\""}}},
        CsvCase{"LineBreaksInQuotes",
                "k,\"line1\r\nline2\nline3\"\nnext,x",
                {{"k", "line1\nline2\nline3"}, {"next", "x"}}},
        CsvCase{"EmptyFields", "k,,\n,x,", {{"k", "", ""}, {"", "x", ""}}},
        CsvCase{"BlankLinesDropped", "\n\na,b\r\n\r\n\nc,d\n\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"QuoteInsideUnquotedField", "k,5\" screen", {{"k", "5\" screen"}}},
        CsvCase{"Utf8Kept", "k,\xD0\x9F\xD1\x80\xD0\xB8", {{"k", "\xD0\x9F\xD1\x80\xD0\xB8"}}},
        CsvCase{"SpacesKept", " k , v ", {{" k ", " v "}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CsvReaderTest, RecordsKnowTheLineTheyStartOn) {
    CsvParse parse = ParseCsv("key,en\r\na,\"two\nlines\"\n\nb,x\n");
    ASSERT_TRUE(parse.ok);
    ASSERT_EQ(parse.records.size(), 3u);
    EXPECT_EQ(parse.records[0].line, 1);
    EXPECT_EQ(parse.records[1].line, 2);
    EXPECT_EQ(parse.records[2].line, 5);
}

struct BadCsvCase {
    const char* name;
    std::string text;
    int line;
    const char* error;
};
void PrintTo(const BadCsvCase& c, std::ostream* os) {
    *os << c.name;
}

class BadCsvTest : public ::testing::TestWithParam<BadCsvCase> {};

TEST_P(BadCsvTest, NamesTheFaultAndItsLine) {
    CsvParse parse = ParseCsv(GetParam().text);
    EXPECT_FALSE(parse.ok);
    // For an unterminated quote this is the line where the field opens, 3 in that case, not the
    // line where the text runs out.
    EXPECT_EQ(parse.errorLine, GetParam().line);
    EXPECT_EQ(parse.error, GetParam().error);
    // Records read before the fault are dropped too, so a caller can't use half a file.
    EXPECT_TRUE(parse.records.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCsvTest,
    ::testing::Values(BadCsvCase{"UnterminatedQuote", "key,en\na,ok\nb,\"never\nclosed\n", 3,
                                 "unterminated quoted field"},
                      BadCsvCase{"TextAfterClosingQuote", "key,en\r\nb,\"x\"y\n", 2,
                                 "unexpected text after a closing quote"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace engine
