// A localized string table read from CSV: one row per key, one column per locale; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Header "key,<code>,<code>,..."; row i holds a key and its text in each locale, in column order.
struct StringTable {
    std::string name;
    std::vector<std::string> codes;  // the locale columns, in file order
    // key -> one text per column (an empty text means "not translated").
    std::unordered_map<std::string, std::vector<std::string>> rows;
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

// Reads `file` and parses it as above.
StringTableLoad TryLoadStringTable(std::string name, const std::filesystem::path& file);

}  // namespace engine
