// An RFC 4180 CSV reader for the string tables that translators edit; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The grammar, for every reader below: fields separated by commas, records by LF, CRLF or CR; a
// field in double quotes may hold commas, line breaks (kept as "\n" whatever the file used) and
// doubled quotes. A UTF-8 byte order mark at the start is skipped and blank lines are dropped. A
// quote inside an unquoted field is kept as text, as spreadsheets write it; text after a closing
// quote and an unterminated quote are errors, because they mean a field boundary is not where the
// author thought.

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

// Reads all of `text` into records.
CsvParse ParseCsv(std::string_view text);

// Where a record lies in the text it was scanned from.
struct CsvRecordSpan {
    std::size_t offset = 0;  // of its first byte, in the text given to the scanner
    std::size_t length = 0;  // up to its line break, which is not part of it
    int line = 0;            // the line on which it starts, from 1
    std::size_t fields = 0;  // how many fields it has
};

// Walks a CSV text record by record, building only the fields it is asked for: a large table can
// be indexed without copying its texts, and a record read later from its span alone. The text must
// outlive the scanner.
class CsvScanner {
  public:
    explicit CsvScanner(std::string_view text);

    // Steps to the next record that is not blank and gives its place; the first form also builds
    // its first field, the second all of them. False at the end of the text or at a fault.
    bool Next(CsvRecordSpan& record, std::string& firstField);
    bool Next(CsvRecordSpan& record, std::vector<std::string>& fields);

    bool Failed() const { return !error.empty(); }
    int ErrorLine() const { return errorLine; }
    const std::string& Error() const { return error; }

  private:
    template <class Into>
    bool Step(CsvRecordSpan& record, Into&& into);

    std::string_view text;
    std::size_t at = 0;
    int line = 1;
    int errorLine = 0;
    std::string error;
};

// The fields of one record that a scanner found without fault, read from the bytes of its span
// (`text.substr(span.offset, span.length)`): all of them, or the one at `index` (empty when the
// record has fewer).
std::vector<std::string> ParseCsvRecord(std::string_view record);
std::string CsvRecordField(std::string_view record, std::size_t index);

}  // namespace engine
