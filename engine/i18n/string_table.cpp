/*
 * Loads a table by indexing it and parses a row only when a text is asked for. Both loaders pass
 * Build an owner of the bytes and a view into them; Build scans once, checks the header, then
 * records the offset and length of each accepted row. Look-ups go from key to row, cut the row out
 * of the kept CSV and parse just that piece. Load failures are logged and returned through one
 * helper, while a bad row only costs itself.
 */
#include "engine/i18n/string_table.h"

#include "engine/i18n/csv_reader.h"
#include "engine/log/log.h"
#include "engine/storage/mapped_file.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

// Strips spaces and tabs only. A field of nothing else becomes empty, which Build treats as a
// missing code or key.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string Place(std::string_view source, int line) {
    return std::string(source) + ":" + std::to_string(line) + ": ";
}

StringTableLoad Failed(std::string message) {
    log::Error("String table: " + message);
    return {std::nullopt, std::move(message)};
}

}  // namespace

// Indexes a table's text: one scan for the record boundaries, taking each row's key and counting
// its fields; the texts stay in the CSV until asked for.
class StringTableBuilder {
  public:
    // `text` lies in what `bytes` holds.
    static StringTableLoad Build(std::string name, std::shared_ptr<const void> bytes,
                                 std::string_view text, std::string_view source) {
        StringTable table;
        table.name = std::move(name);
        // The view in csv points into these bytes, so the table has to hold their owner. Moving or
        // copying the table leaves the bytes where they are, and the view stays valid.
        table.csvBytes = std::move(bytes);
        table.csv = text;

        // The whole text is scanned before anything is judged, so that a CSV fault anywhere is
        // the error, ahead of the header's faults and without warnings about rows before it.
        CsvScanner scanner(table.csv);
        CsvRecordSpan headerSpan;
        std::vector<std::string> header;
        // The header needs all its fields for the codes; the rows below use the overload that
        // builds only the first field, their key.
        const bool hasHeader = scanner.Next(headerSpan, header);
        std::vector<std::pair<CsvRecordSpan, std::string>> found;
        if (hasHeader) {
            CsvRecordSpan span;
            std::string key;
            while (scanner.Next(span, key))
                found.emplace_back(span, std::move(key));
        }
        // Next returns false both at the end and at a fault, so this test comes before the one for
        // a header: a fault in the first record would otherwise be reported as a missing header.
        if (scanner.Failed())
            return Failed(Place(source, scanner.ErrorLine()) + scanner.Error());
        if (!hasHeader)
            return Failed(std::string(source) + ": no header line");

        if (Trimmed(header.front()) != "key") {
            return Failed(Place(source, headerSpan.line) +
                          "the first column must be \"key\", not \"" + header.front() + "\"");
        }
        std::unordered_set<std::string> seenCodes;
        for (std::size_t column = 1; column < header.size(); ++column) {
            std::string code(Trimmed(header[column]));
            if (code.empty()) {
                // Columns are counted from 1 in messages, with the key column as 1, so index 1 is
                // reported as column 2.
                return Failed(Place(source, headerSpan.line) + "column " +
                              std::to_string(column + 1) + " has no locale code");
            }
            if (!seenCodes.insert(code).second) {
                return Failed(Place(source, headerSpan.line) + "locale \"" + code +
                              "\" appears twice");
            }
            table.codes.push_back(std::move(code));
        }
        if (table.codes.empty())
            return Failed(Place(source, headerSpan.line) + "no locale columns");

        table.rows.reserve(found.size());
        for (auto& [span, field] : found) {
            std::string key(Trimmed(field));
            if (key.empty()) {
                log::Warning("String table: " + Place(source, span.line) +
                             "row without a key skipped");
                continue;
            }
            // The extra one is the key. Under the header "key,en,ru" a row may have up to 3
            // fields: one with 4 is skipped, one with 2 is kept and has an empty "ru" text.
            if (span.fields > table.codes.size() + 1) {
                log::Warning("String table: " + Place(source, span.line) + "\"" + key + "\" has " +
                             std::to_string(span.fields) + " fields for " +
                             std::to_string(table.codes.size() + 1) + " columns; row skipped");
                continue;
            }
            // try_emplace leaves an existing entry untouched, so the first row stays and `first`
            // points to it; that is where the warning gets the earlier line number.
            auto [first, added] = table.rows.try_emplace(
                std::move(key), StringTable::Row{span.offset, span.length, span.line});
            if (!added) {
                log::Warning("String table: " + Place(source, span.line) + "\"" + first->first +
                             "\" repeats line " + std::to_string(first->second.line) +
                             "; row skipped");
            }
        }
        return {std::move(table), {}};
    }
};

// The pointer leads into the map, so it is good only as long as this table and its rows are.
const StringTable::Row* StringTable::Find(std::string_view key) const {
    auto row = rows.find(key);
    return row == rows.end() ? nullptr : &row->second;
}

// Offsets count from the start of csv because the scanner was given exactly that view.
std::string_view StringTable::RowText(const Row& row) const {
    return csv.substr(row.offset, row.length);
}

bool StringTable::Contains(std::string_view key) const {
    return Find(key) != nullptr;
}

std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const auto& [key, row] : rows)
        keys.push_back(key);
    return keys;
}

// Column 0 is the first locale, which is field 1 of the row, after the key. A short row gives an
// empty string rather than nothing, so callers can tell an untranslated text from an unknown key.
std::optional<std::string> StringTable::Text(std::string_view key, std::size_t column) const {
    const Row* row = Find(key);
    if (row == nullptr || column >= codes.size())
        return std::nullopt;
    return CsvRecordField(RowText(*row), column + 1);
}

std::optional<std::vector<std::string>> StringTable::Texts(std::string_view key) const {
    const Row* row = Find(key);
    if (row == nullptr)
        return std::nullopt;
    std::vector<std::string> fields = ParseCsvRecord(RowText(*row));
    // Sized by the header, not by the row: with codes "en" and "ru", the row "k,Hi" has 2 fields
    // and gives {"Hi", ""}.
    std::vector<std::string> texts(codes.size());
    for (std::size_t column = 0; column < texts.size() && column + 1 < fields.size(); ++column)
        texts[column] = std::move(fields[column + 1]);
    return texts;
}

StringTableLoad ParseStringTable(std::string name, std::string_view text, std::string_view source) {
    // The table outlives this call, so it needs its own copy of the caller's text. The view is
    // taken from that copy before its pointer is moved away; moving the pointer does not move the
    // string.
    auto copy = std::make_shared<const std::string>(text);
    const std::string_view view = *copy;
    return StringTableBuilder::Build(std::move(name), std::move(copy), view, source);
}

StringTableLoad TryLoadStringTable(std::string name, const std::filesystem::path& file) {
    // Mapped, not read: a table of a thousand mods is over a megabyte, and a copy of it would
    // cost a millisecond of fresh pages at every start.
    std::string error;
    std::shared_ptr<const MappedFile> mapped = MappedFile::Open(file, error);
    if (mapped == nullptr)
        return Failed(error);
    // Taken in its own statement, because arguments are evaluated in no fixed order and `mapped`
    // may already be empty when a later one is read.
    const std::string_view view = mapped->Bytes();
    return StringTableBuilder::Build(std::move(name), std::move(mapped), view, file.string());
}

}  // namespace engine
