#include "engine/i18n/string_table.h"

#include "engine/i18n/csv_reader.h"
#include "engine/log/log.h"
#include "engine/storage/file_ops.h"

#include <iterator>
#include <unordered_set>

namespace engine {

namespace {

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

std::string Place(std::string_view source, int line) {
    return std::string(source) + ":" + std::to_string(line) + ": ";
}

StringTableLoad Failed(std::string message) {
    log::Error("String table: " + message);
    return {std::nullopt, std::move(message)};
}

}  // namespace

StringTableLoad ParseStringTable(std::string name, std::string_view text, std::string_view source) {
    CsvParse csv = ParseCsv(text);
    if (!csv.ok)
        return Failed(Place(source, csv.errorLine) + csv.error);
    if (csv.records.empty())
        return Failed(std::string(source) + ": no header line");

    const CsvRecord& header = csv.records.front();
    if (Trimmed(header.fields.front()) != "key") {
        return Failed(Place(source, header.line) + "the first column must be \"key\", not \"" +
                      header.fields.front() + "\"");
    }
    StringTable table;
    table.name = std::move(name);
    std::unordered_set<std::string> seenCodes;
    for (std::size_t column = 1; column < header.fields.size(); ++column) {
        std::string code = Trimmed(header.fields[column]);
        if (code.empty()) {
            return Failed(Place(source, header.line) + "column " + std::to_string(column + 1) +
                          " has no locale code");
        }
        if (!seenCodes.insert(code).second) {
            return Failed(Place(source, header.line) + "locale \"" + code + "\" appears twice");
        }
        table.codes.push_back(std::move(code));
    }
    if (table.codes.empty())
        return Failed(Place(source, header.line) + "no locale columns");

    std::unordered_map<std::string, int> firstLine;
    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        CsvRecord& record = csv.records[r];
        std::string key = Trimmed(record.fields.front());
        if (key.empty()) {
            log::Warning("String table: " + Place(source, record.line) +
                         "row without a key skipped");
            continue;
        }
        if (record.fields.size() > table.codes.size() + 1) {
            log::Warning("String table: " + Place(source, record.line) + "\"" + key + "\" has " +
                         std::to_string(record.fields.size()) + " fields for " +
                         std::to_string(table.codes.size() + 1) + " columns; row skipped");
            continue;
        }
        auto [first, added] = firstLine.emplace(key, record.line);
        if (!added) {
            log::Warning("String table: " + Place(source, record.line) + "\"" + key +
                         "\" repeats line " + std::to_string(first->second) + "; row skipped");
            continue;
        }
        std::vector<std::string> texts(std::make_move_iterator(record.fields.begin() + 1),
                                       std::make_move_iterator(record.fields.end()));
        texts.resize(table.codes.size());
        table.rows.emplace(std::move(key), std::move(texts));
    }
    return {std::move(table), {}};
}

StringTableLoad TryLoadStringTable(std::string name, const std::filesystem::path& file) {
    FileReadResult read = ReadWholeFile(file);
    if (!read.ok)
        return Failed(read.error);
    return ParseStringTable(std::move(name), read.bytes, file.string());
}

}  // namespace engine
