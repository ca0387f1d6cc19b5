#include "engine/i18n/csv_reader.h"

#include <limits>

namespace engine {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Where reading is: a byte of the text and the line it is on.
struct Cursor {
    std::string_view text;
    std::size_t i = 0;
    int line = 1;

    bool At(char c) const { return i < text.size() && text[i] == c; }
    bool AtFieldEnd() const { return i >= text.size() || At(',') || At('\r') || At('\n'); }
    // Consumes a line break at i, if any, and says whether there was one.
    bool TakeLineBreak() {
        if (At('\r')) {
            ++i;
            if (At('\n'))
                ++i;
        } else if (At('\n')) {
            ++i;
        } else {
            return false;
        }
        ++line;
        return true;
    }
};

struct Fault {
    int line = 0;
    const char* what = nullptr;
};

// Reads the record whose first field is at `at`, up to (not through) the line break that ends
// it, and counts its fields into `fields`. Field n is built into `*into(n)`, or only stepped over
// when that is null; reading stops after field `last`. False, with the fault, where the text
// breaks the grammar.
template <class Into>
bool ReadRecord(Cursor& at, Into&& into, std::size_t& fields, Fault& fault,
                std::size_t last = std::numeric_limits<std::size_t>::max()) {
    const std::string_view text = at.text;
    const std::size_t size = text.size();
    fields = 0;
    for (;;) {
        std::string* field = into(fields);
        if (field != nullptr)
            field->clear();
        if (at.At('"')) {
            const int openedOn = at.line;
            ++at.i;
            bool closed = false;
            while (at.i < size) {
                // Takes a run of plain characters at once: tables are mostly such runs.
                std::size_t run = at.i;
                while (run < size && text[run] != '"' && text[run] != '\r' && text[run] != '\n')
                    ++run;
                if (run > at.i) {
                    if (field != nullptr)
                        field->append(text.substr(at.i, run - at.i));
                    at.i = run;
                    continue;
                }
                if (text[at.i] == '"') {
                    if (at.i + 1 < size && text[at.i + 1] == '"') {
                        if (field != nullptr)
                            *field += '"';
                        at.i += 2;
                        continue;
                    }
                    ++at.i;
                    closed = true;
                    break;
                }
                at.TakeLineBreak();
                if (field != nullptr)
                    *field += '\n';
            }
            if (!closed) {
                fault = {openedOn, "unterminated quoted field"};
                return false;
            }
            if (!at.AtFieldEnd()) {
                fault = {at.line, "unexpected text after a closing quote"};
                return false;
            }
        } else {
            const std::size_t start = at.i;
            while (!at.AtFieldEnd())
                ++at.i;
            if (field != nullptr)
                field->assign(text.substr(start, at.i - start));
        }
        ++fields;
        if (fields > last || !at.At(','))
            return true;
        ++at.i;
    }
}

}  // namespace

CsvScanner::CsvScanner(std::string_view text_) : text(text_) {
    if (text.substr(0, kBom.size()) == kBom)
        at = kBom.size();
}

template <class Into>
bool CsvScanner::Step(CsvRecordSpan& record, Into&& into) {
    if (Failed())
        return false;
    Cursor cursor{text, at, line};
    while (cursor.i < text.size()) {
        record.offset = cursor.i;
        record.line = cursor.line;
        Fault fault;
        if (!ReadRecord(cursor, into, record.fields, fault)) {
            errorLine = fault.line;
            error = fault.what;
            return false;
        }
        record.length = cursor.i - record.offset;
        cursor.TakeLineBreak();
        // A blank line is a record of one empty field; "" alone on a line is dropped too.
        if (record.fields != 1 || !into(0)->empty()) {
            at = cursor.i;
            line = cursor.line;
            return true;
        }
    }
    at = cursor.i;
    line = cursor.line;
    return false;
}

bool CsvScanner::Next(CsvRecordSpan& record, std::string& firstField) {
    return Step(record, [&](std::size_t n) { return n == 0 ? &firstField : nullptr; });
}

bool CsvScanner::Next(CsvRecordSpan& record, std::vector<std::string>& fields) {
    bool found = Step(record, [&](std::size_t n) {
        if (n >= fields.size())
            fields.resize(n + 1);
        return &fields[n];
    });
    fields.resize(found ? record.fields : 0);
    return found;
}

CsvParse ParseCsv(std::string_view text) {
    CsvParse parse;
    CsvScanner scanner(text);
    CsvRecordSpan span;
    std::vector<std::string> fields;
    while (scanner.Next(span, fields)) {
        parse.records.push_back({span.line, std::move(fields)});
        fields = {};
        fields.reserve(parse.records.front().fields.size());
    }
    if (scanner.Failed()) {
        parse.ok = false;
        parse.errorLine = scanner.ErrorLine();
        parse.error = scanner.Error();
        parse.records.clear();
    }
    return parse;
}

std::vector<std::string> ParseCsvRecord(std::string_view record) {
    std::vector<std::string> fields;
    Cursor cursor{record};
    std::size_t count = 0;
    Fault fault;
    ReadRecord(
        cursor,
        [&](std::size_t n) {
            if (n >= fields.size())
                fields.resize(n + 1);
            return &fields[n];
        },
        count, fault);
    fields.resize(count);
    return fields;
}

std::string CsvRecordField(std::string_view record, std::size_t index) {
    std::string field;
    Cursor cursor{record};
    std::size_t count = 0;
    Fault fault;
    ReadRecord(
        cursor, [&](std::size_t n) { return n == index ? &field : nullptr; }, count, fault, index);
    return count > index ? field : std::string();
}

}  // namespace engine
