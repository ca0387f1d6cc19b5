#include "engine/i18n/string_table.h"

#include "engine/i18n/csv_reader.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MODSHELF_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define MODSHELF_SANITIZED_HEAP 1
#endif
#endif
#ifdef MODSHELF_SANITIZED_HEAP
// From the sanitizers' allocator interface (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace engine {
namespace {

using Texts = std::vector<std::string>;

// What the table should hold, worked out from the CSV reader's records: the first row of each
// trimmed key that has a key and no more fields than columns, its texts padded to the columns.
std::map<std::string, Texts> ExpectedRows(std::string_view csv) {
    CsvParse parse = ParseCsv(csv);
    EXPECT_TRUE(parse.ok) << parse.errorLine << ": " << parse.error;
    std::map<std::string, Texts> rows;
    if (parse.records.empty())
        return rows;
    const std::size_t columns = parse.records.front().fields.size() - 1;
    for (std::size_t r = 1; r < parse.records.size(); ++r) {
        const Texts& fields = parse.records[r].fields;
        std::string key = fields.front();
        key.erase(0, key.find_first_not_of(" \t"));
        key.erase(key.find_last_not_of(" \t") + 1);
        if (key.empty() || fields.size() > columns + 1)
            continue;
        Texts texts(fields.begin() + 1, fields.end());
        texts.resize(columns);
        rows.try_emplace(key, std::move(texts));
    }
    return rows;
}

struct LookupCase {
    const char* name;
    std::string csv;
    const char* key;  // one key and its texts, spelled out
    Texts texts;
};
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class StringTableLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(StringTableLookupTest, GivesTheTextsTheCsvReaderReads) {
    log::CapturingSink logs;  // skipped rows warn; that is checked elsewhere
    StringTableLoad load = ParseStringTable("T", GetParam().csv, "t.csv");
    ASSERT_TRUE(load.table) << load.error;
    const StringTable& table = *load.table;

    EXPECT_EQ(table.Texts(GetParam().key), GetParam().texts);
    const std::map<std::string, Texts> expected = ExpectedRows(GetParam().csv);
    EXPECT_EQ(table.KeyCount(), expected.size());
    for (const auto& [key, texts] : expected) {
        EXPECT_EQ(table.Texts(key), texts) << key;
        for (std::size_t column = 0; column < texts.size(); ++column)
            EXPECT_EQ(table.Text(key, column), texts[column]) << key << " column " << column;
        EXPECT_EQ(table.Text(key, texts.size()), std::nullopt) << key;
    }
    EXPECT_EQ(table.Text("absent", 0), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringTableLookupTest,
    ::testing::Values(LookupCase{"QuotedCommasQuotesAndBreaks",
                                 "key,en,ru\n"
                                 "a,\"one, two\",\"say \"\"hi\"\"\"\n"
                                 "b,\"line1\r\nline2\nline3\",\"\"\"\"\n"
                                 "c,\"x\",y\n",
                                 "b",
                                 {"line1\nline2\nline3", "\""}},
                      LookupCase{"CrLfAndBom",
                                 "\xEF\xBB\xBFkey,en,ru\r\n"
                                 "a,\"A\r\nA\",B\r\n"
                                 "b,\"\",\"C\"\r\n",
                                 "a",
                                 {"A\nA", "B"}},
                      LookupCase{"LoneCrAndNoFinalBreak", "key,en\rlast,\"q\"", "last", {"q"}},
                      LookupCase{"ShortRows",
                                 "key,en,ru,de\n"
                                 "one,1\n"
                                 "\"quoted key\",\"x,y\"\n"
                                 "two,,2\n",
                                 "quoted key",
                                 {"x,y", "", ""}},
                      LookupCase{"SkippedRowsAndBlankLines",
                                 "key , en ,ru\n"
                                 "\n"
                                 " hello ,\"Hello,\n you\",Privet\r\n"
                                 "\r\n"
                                 "hello,Again,Snova\n"
                                 ",orphan,x\n"
                                 "\"wide\",\"a\nb\",b,c\n"
                                 "after,\"\"\"wide\"\" above\",z\n",
                                 "after",
                                 {"\"wide\" above", "z"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Bytes the heap has handed out and not taken back.
std::size_t HeapInUse() {
#ifdef MODSHELF_SANITIZED_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

TEST(StringTableTest, LoadingALargeTableBuildsNoneOfItsTexts) {
    // 3,000 rows of 60 short texts, one quoted: built as strings, the texts would hold 60 string
    // objects a row, ten times the row's bytes, where the table holds its copy of the CSV and an
    // index entry a row.
    constexpr std::size_t kRows = 3000;
    constexpr int kColumns = 60;
    std::string csv = "key";
    for (int column = 0; column < kColumns; ++column)
        csv += ",l" + std::to_string(column);
    csv += "\n";
    for (std::size_t row = 0; row < kRows; ++row) {
        csv += "k" + std::to_string(row) + ",\"a,\"";
        for (int column = 1; column < kColumns; ++column)
            csv += ",t";
        csv += "\n";
    }

    const std::size_t before = HeapInUse();
    StringTableLoad load = ParseStringTable("T", csv, "big.csv");
    const std::size_t held = HeapInUse() - before;
    ASSERT_TRUE(load.table) << load.error;

    constexpr std::size_t kIndexBytesPerRow = 160;  // the key, its place and the hash map's node
    EXPECT_LT(held, csv.size() + kRows * kIndexBytesPerRow)
        << "the table holds " << held << " bytes for " << csv.size() << " bytes of CSV";
    EXPECT_EQ(load.table->KeyCount(), kRows);
    EXPECT_EQ(load.table->Text("k2999", 0), "a,");
    EXPECT_EQ(load.table->Text("k2999", kColumns - 1), "t");
}

}  // namespace
}  // namespace engine
