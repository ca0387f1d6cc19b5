// The CSV string table and locale matching. Input: CSV text, then after a NUL byte the preferred
// locale codes separated by commas.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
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
    if (!load.table)
        return 0;
    engine::MatchPreferredLocale(preferred, load.table->codes);
    std::vector<std::string> keys;
    for (const auto& [key, texts] : load.table->rows)
        keys.push_back(key);
    engine::LocalizationService service(std::move(*load.table));
    if (const engine::Locale* chosen = service.ChooseStartupLocale(preferred))
        service.SetSelectedLocale(chosen);
    for (const auto& key : keys)
        (void)service.GetString("fuzz", key);
    return 0;
}
