#include "engine/i18n/csv_reader.h"

#include <array>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Where reading is: a byte of the text and the line it is on.
struct Cursor {
    std::string_view text;
    std::size_t i = 0;
    int line = 1;

    // Consumes a line break at i, if any.
    void TakeLineBreak() {
        if (i < text.size() && text[i] == '\r') {
            ++i;
            if (i < text.size() && text[i] == '\n')
                ++i;
            ++line;
        } else if (i < text.size() && text[i] == '\n') {
            ++i;
            ++line;
        }
    }
};

struct Fault {
    int line = 0;
    const char* what = nullptr;
};

// The end of the unquoted field that starts at `from`: the first comma or line break, or `end`.
// Large tables are mostly such fields, so the test is one look-up a byte.
const char* UnquotedEnd(const char* from, const char* end) {
    static constexpr auto kStops = [] {
        std::array<bool, 256> stops{};
        stops[static_cast<unsigned char>(',')] = true;
        stops[static_cast<unsigned char>('\r')] = true;
        stops[static_cast<unsigned char>('\n')] = true;
        return stops;
    }();
    while (from < end && !kStops[static_cast<unsigned char>(*from)])
        ++from;
    return from;
}

// The first line break in [from, end), or `end`.
const char* FirstLineBreak(const char* from, const char* end) {
    const auto* lf = static_cast<const char*>(std::memchr(from, '\n', end - from));
    const char* until = lf != nullptr ? lf : end;
    const auto* cr = static_cast<const char*>(std::memchr(from, '\r', until - from));
    return cr != nullptr ? cr : until;
}

// Takes the quote-free run [from, end) of a quoted field: its line breaks (LF, CRLF or CR) are
// counted into `line` and kept as "\n" in `field`, when there is one.
void TakeQuotedRun(const char* from, const char* end, int& line, std::string* field) {
    while (from < end) {
        const char* lineBreak = FirstLineBreak(from, end);
        if (field != nullptr)
            field->append(from, lineBreak);
        if (lineBreak == end)
            return;
        from = lineBreak +
               (lineBreak[0] == '\r' && lineBreak + 1 < end && lineBreak[1] == '\n' ? 2 : 1);
        ++line;
        if (field != nullptr)
            *field += '\n';
    }
}

// Reads the record whose first field is at `at`, up to (not through) the line break that ends
// it, and counts its fields into `fields`. Field n is built into `*into(n)`, or only stepped over
// when that is null; reading stops after field `last`. False, with the fault, where the text
// breaks the grammar.
template <class Into>
bool ReadRecord(Cursor& at, Into&& into, std::size_t& fields, Fault& fault,
                std::size_t last = std::numeric_limits<std::size_t>::max()) {
    const char* const begin = at.text.data();
    const char* const end = begin + at.text.size();
    const char* p = begin + at.i;
    fields = 0;
    for (;;) {
        std::string* field = into(fields);
        if (field != nullptr)
            field->clear();
        if (p < end && *p == '"') {
            const int openedOn = at.line;
            ++p;
            for (;;) {
                const auto* quote = static_cast<const char*>(std::memchr(p, '"', end - p));
                TakeQuotedRun(p, quote != nullptr ? quote : end, at.line, field);
                if (quote == nullptr) {
                    at.i = at.text.size();
                    fault = {openedOn, "unterminated quoted field"};
                    return false;
                }
                p = quote + 1;
                if (p < end && *p == '"') {  // a doubled quote stands for one
                    if (field != nullptr)
                        *field += '"';
                    ++p;
                    continue;
                }
                break;
            }
            if (p < end && *p != ',' && *p != '\r' && *p != '\n') {
                at.i = static_cast<std::size_t>(p - begin);
                fault = {at.line, "unexpected text after a closing quote"};
                return false;
            }
        } else {
            const char* fieldEnd = UnquotedEnd(p, end);
            if (field != nullptr)
                field->assign(p, fieldEnd);
            p = fieldEnd;
        }
        ++fields;
        if (fields > last || p == end || *p != ',') {
            at.i = static_cast<std::size_t>(p - begin);
            return true;
        }
        ++p;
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
