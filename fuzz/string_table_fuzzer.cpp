// The CSV string table and locale matching. Input: CSV text, then after a NUL byte the preferred
// locale codes separated by commas.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/i18n/csv_reader.h"
#include "engine/i18n/localization_service.h"
#include "engine/i18n/string_table.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view csv = input.substr(0, input.find('\0'));
    std::vector<std::string> preferred;
    if (csv.size() < input.size()) {
        std::string_view rest = input.substr(csv.size() + 1);
        for (;;) {
            std::size_t comma = rest.find(',');
            preferred.emplace_back(rest.substr(0, comma));
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    }

    engine::CsvParse parsed = engine::ParseCsv(csv);
    if (!parsed.ok && parsed.error.empty())
        std::abort();  // a failure must say what is wrong
    engine::StringTableLoad load = engine::ParseStringTable("fuzz", csv, "fuzz.csv");
    if (!load.table) {
        if (load.error.empty())
            std::abort();
        return 0;
    }
    if (!parsed.ok)
        std::abort();  // the table read a text the CSV reader rejects
    const std::vector<std::string>& codes = load.table->Codes();
    engine::MatchPreferredLocale(preferred, codes);

    // The table reads its texts from the CSV lazily: each key's texts must be those of the first
    // row the CSV reader gives for it (rows with too many fields being skipped).
    std::unordered_map<std::string, std::vector<std::string>> expected;
    for (std::size_t r = 1; r < parsed.records.size(); ++r) {
        std::vector<std::string>& fields = parsed.records[r].fields;
        std::string_view key = fields.front();
        while (!key.empty() && (key.front() == ' ' || key.front() == '\t'))
            key.remove_prefix(1);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
            key.remove_suffix(1);
        if (key.empty() || fields.size() > codes.size() + 1)
            continue;
        std::vector<std::string> texts(fields.begin() + 1, fields.end());
        texts.resize(codes.size());
        expected.try_emplace(std::string(key), std::move(texts));
    }
    if (expected.size() != load.table->KeyCount())
        std::abort();
    std::vector<std::string> keys = load.table->Keys();
    for (const auto& key : keys) {
        auto want = expected.find(key);
        if (want == expected.end() || load.table->Texts(key) != want->second)
            std::abort();
        for (std::size_t column = 0; column < codes.size(); ++column) {
            if (load.table->Text(key, column) != want->second[column])
                std::abort();
        }
    }
    engine::LocalizationService service(std::move(*load.table));
    if (const engine::Locale* chosen = service.ChooseStartupLocale(preferred))
        service.SetSelectedLocale(chosen);
    for (const auto& key : keys)
        (void)service.GetString("fuzz", key);
    return 0;
}
