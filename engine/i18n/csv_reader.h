// An RFC 4180 CSV reader for the string tables that translators edit; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvRecord {
    int line = 0;  // the line on which the record starts, from 1
    std::vector<std::string> fields;
};

struct CsvParse {
    bool ok = true;
    std::vector<CsvRecord> records;
    int errorLine = 0;  // where the fault is (for an unterminated quote: where it opened)
    std::string error;  // what the fault is, without a place
};

// Reads `text`: fields separated by commas, records by LF, CRLF or CR; a field in double quotes
// may hold commas, line breaks (kept as "\n" whatever the file used) and doubled quotes. A UTF-8
// byte order mark at the start is skipped and blank lines are dropped. A quote inside an unquoted
// field is kept as text, as spreadsheets write it; text after a closing quote and an unterminated
// quote are errors, because they mean a field boundary is not where the author thought.
CsvParse ParseCsv(std::string_view text);

}  // namespace engine
