// A localized string table read from CSV: one row per key, one column per locale; any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Header "key,<code>,<code>,..."; row i holds a key and its text in each locale, in column order.
// The table keeps the CSV text it was read from and, per key, where its row lies in it: a text is
// read from its row when asked for, so loading a table of thousands of rows builds none of them.
// Immutable once loaded, and so safe to read from any thread.
class StringTable {
  public:
    const std::string& Name() const { return name; }
    // The locale columns, in file order.
    const std::vector<std::string>& Codes() const { return codes; }
    std::size_t KeyCount() const { return rows.size(); }
    bool Contains(std::string_view key) const;
    // Every key, in no particular order.
    std::vector<std::string> Keys() const;

    // The text of `key` in locale column `column` (an index into Codes()); empty means "not
    // translated". Nothing when the key is unknown or the column is past the last.
    std::optional<std::string> Text(std::string_view key, std::size_t column) const;
    // One text per column, as above.
    std::optional<std::vector<std::string>> Texts(std::string_view key) const;

  private:
    friend class StringTableBuilder;

    // Where a row lies in `csv`, and the line it starts on.
    struct Row {
        std::size_t offset = 0;
        std::size_t length = 0;
        int line = 0;
    };
    const Row* Find(std::string_view key) const;
    std::string_view RowText(const Row& row) const;

    std::string name;
    std::vector<std::string> codes;
    // The CSV text: the file mapped, or a text given in memory, shared by copies of the table.
    std::shared_ptr<const void> csvBytes;
    std::string_view csv;
    // Looked up by a string_view without building a key string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    std::unordered_map<std::string, Row, KeyHash, std::equal_to<>> rows;
};

struct StringTableLoad {
    std::optional<StringTable> table;  // set on success
    std::string error;                 // "<source>:<line>: <what>" on failure
};

// Builds table `name` from CSV `text`; `source` names the file in messages. Keys and codes are
// trimmed of spaces (a trailing space from a spreadsheet would otherwise hide a key), texts are
// not. A faulty header or CSV is an error; a row with too many fields, an empty key or a repeated
// key is skipped with a warning naming the line (the first row of a key wins), and a row with
// too few fields has empty texts for the rest. Errors are logged at error level and returned.
StringTableLoad ParseStringTable(std::string name, std::string_view text, std::string_view source);

// Maps `file` and parses it as above, keeping the mapped file as the table's text.
StringTableLoad TryLoadStringTable(std::string name, const std::filesystem::path& file);

}  // namespace engine
