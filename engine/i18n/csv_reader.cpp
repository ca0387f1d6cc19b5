#include "engine/i18n/csv_reader.h"

namespace engine {

CsvParse ParseCsv(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());

    CsvParse parse;
    const std::size_t size = text.size();
    std::size_t i = 0;
    int line = 1;

    auto fail = [&](int where, std::string what) {
        parse.ok = false;
        parse.errorLine = where;
        parse.error = std::move(what);
        parse.records.clear();
        return parse;
    };
    // Consumes a line break at i, if any, and says whether there was one.
    auto takeLineBreak = [&]() {
        if (i < size && text[i] == '\r') {
            ++i;
            if (i < size && text[i] == '\n')
                ++i;
        } else if (i < size && text[i] == '\n') {
            ++i;
        } else {
            return false;
        }
        ++line;
        return true;
    };

    while (i < size) {
        CsvRecord record;
        record.line = line;
        if (!parse.records.empty())
            record.fields.reserve(parse.records.front().fields.size());
        bool recordEnded = false;
        while (!recordEnded) {
            std::string field;
            if (i < size && text[i] == '"') {
                const int openedOn = line;
                ++i;
                bool closed = false;
                while (i < size) {
                    // Copies a run of plain characters at once: tables are mostly such runs.
                    std::size_t run = i;
                    while (run < size && text[run] != '"' && text[run] != '\r' && text[run] != '\n')
                        ++run;
                    if (run > i) {
                        field.append(text.substr(i, run - i));
                        i = run;
                        continue;
                    }
                    char c = text[i];
                    if (c == '"') {
                        if (i + 1 < size && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    takeLineBreak();
                    field += '\n';
                }
                if (!closed) {
                    return fail(openedOn, "unterminated quoted field");
                }
                if (i < size && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    return fail(line, "unexpected text after a closing quote");
                }
            } else {
                const std::size_t start = i;
                while (i < size && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
                    ++i;
                field.assign(text.substr(start, i - start));
            }
            record.fields.push_back(std::move(field));
            if (i < size && text[i] == ',') {
                ++i;
                continue;
            }
            takeLineBreak();
            recordEnded = true;
        }
        bool blank = record.fields.size() == 1 && record.fields[0].empty();
        if (!blank)
            parse.records.push_back(std::move(record));
    }
    return parse;
}

}  // namespace engine
