/*
 * Turns the text of an automation script into a list of commands. LoadScript reads the file and
 * hands its text to ParseScript, which splits each line into words and has ParseCommand fill one
 * Command from them; conditions go through ParseCondition, and the command after an `if` through
 * ParseCommand again. The first fault ends the parse: the helpers return false with a message, and
 * ParseScript puts the script's name and line number before it and returns no script.
 */
#include "desktop/automation/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace desktop {

namespace {

constexpr double kDefaultUntilSeconds = 10.0;

// A finite number; "nan", "inf" and numbers past a double's range are refused.
bool ParseNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    double value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word has to be consumed, so "5x" is refused. `out` is written only on success.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// True when `word` is written as a number, finite or not ("5", "1e300", "inf", "nan").
bool LooksNumeric(const std::string& word) {
    const char* end = word.data() + word.size();
    double value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Out-of-range numbers count as well, so that "1e999" at the end of an `until stack` line is
    // refused as a time limit and not taken for part of the condition.
    return ptr == end && (ec == std::errc() || ec == std::errc::result_out_of_range);
}

// A number of seconds for `wait` and `until`: finite, not negative, at most the cap.
bool ParseSeconds(const std::string& word, double& out, std::string& error, const char* verb) {
    double value = 0;
    // Zero is allowed. `out` keeps its old value on each failure, so the default limit of `until`
    // is not disturbed by a bad word.
    if (!ParseNumber(word, value) || value < 0) {
        error = std::string("'") + verb + "' needs a number of seconds";
        return false;
    }
    if (value > kMaxScriptSeconds) {
        error = std::string("'") + verb + "' waits at most " +
                std::to_string(static_cast<int>(kMaxScriptSeconds)) + " seconds";
        return false;
    }
    out = value;
    return true;
}

bool ParseInt(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // "12x" is refused here, but 12 has been stored in `out` by then, so callers must not use
    // `out` after a false result.
    return ec == std::errc() && ptr == end;
}

// Joins words [from, to) with single spaces. Quotes are gone by now, so `text A "b c"` comes back
// as `text A b c`: fit for display, not for parsing again.
std::string Join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += (i > from ? " " : "") + words[i];
    return text;
}

// Parses a condition from words[from, to); false with `error` set when it is malformed.
bool ParseCondition(const std::vector<std::string>& words, std::size_t from, std::size_t to,
                    Condition& out, std::string& error) {
    // An `expect` with nothing after it arrives here with an empty range.
    if (from >= to) {
        error = "a condition is missing";
        return false;
    }
    const std::string& kind = words[from];
    std::vector<std::string> args(words.begin() + static_cast<std::ptrdiff_t>(from + 1),
                                  words.begin() + static_cast<std::ptrdiff_t>(to));
    out.args = args;
    out.source = Join(words, from, to);
    // Counts the words after the kind, unlike the helper of the same name in ParseCommand, which
    // counts the verb too.
    auto need = [&](std::size_t n, const char* shape) {
        if (args.size() == n)
            return true;
        error = "'" + kind + "' takes " + shape;
        return false;
    };
    if (kind == "active") {
        out.kind = ConditionKind::Active;
        return need(1, "PATH");
    }
    if (kind == "inactive") {
        out.kind = ConditionKind::Inactive;
        return need(1, "PATH");
    }
    if (kind == "text") {
        out.kind = ConditionKind::Text;
        return need(2, "PATH \"TEXT\"");
    }
    if (kind == "log") {
        out.kind = ConditionKind::Log;
        return need(1, "\"TEXT\"");
    }
    if (kind == "file") {
        out.kind = ConditionKind::File;
        return need(1, "PATH");
    }
    if (kind == "pref") {
        out.kind = ConditionKind::Pref;
        return need(2, "KEY \"VALUE\"");
    }
    if (kind == "stack") {
        // Takes any number of words, even none, which is why this kind has no fixed size.
        out.kind = ConditionKind::Stack;
        return true;
    }
    error = "unknown condition '" + kind + "'";
    return false;
}

// How many words a condition starting at `from` takes when it has a fixed size; 0 for "stack".
std::size_t FixedConditionSize(const std::string& kind) {
    // The size includes the kind itself: `text PATH "TEXT"` is three words.
    if (kind == "text" || kind == "pref")
        return 3;
    if (kind == "stack")
        return 0;
    // Unknown kinds also land here; ParseCondition refuses them by name afterwards.
    return 2;
}

// Parses the command that starts at words[from] and runs to the end of the list. `from` must be a
// valid index, and `out.line` must already be set, because `if` copies it to its inner command. On
// failure `out` may be partly filled.
bool ParseCommand(const std::vector<std::string>& words, std::size_t from, Command& out,
                  std::string& error) {
    const std::string& verb = words[from];
    const std::size_t count = words.size() - from;
    auto need = [&](std::size_t n, const char* shape) {
        if (count == n)
            return true;
        error = "'" + verb + "' takes " + shape;
        return false;
    };
    if (verb == "tap") {
        out.kind = CommandKind::Tap;
        if (!need(2, "PATH"))
            return false;
        out.path = words[from + 1];
        return true;
    }
    if (verb == "swipe") {
        out.kind = CommandKind::Swipe;
        if (!need(4, "PATH DX DY"))
            return false;
        double dx = 0, dy = 0;
        // A swipe longer than any screen is a typo, and would overflow the float it is kept in.
        constexpr double kMaxSwipe = 100000;
        if (!ParseNumber(words[from + 2], dx) || !ParseNumber(words[from + 3], dy) ||
            std::fabs(dx) > kMaxSwipe || std::fabs(dy) > kMaxSwipe) {
            error = "'swipe' needs numbers for DX and DY";
            return false;
        }
        out.path = words[from + 1];
        out.dx = static_cast<float>(dx);
        out.dy = static_cast<float>(dy);
        return true;
    }
    if (verb == "back") {
        out.kind = CommandKind::Back;
        return need(1, "nothing");
    }
    if (verb == "wait") {
        out.kind = CommandKind::Wait;
        if (!need(2, "SECONDS"))
            return false;
        return ParseSeconds(words[from + 1], out.seconds, error, "wait");
    }
    if (verb == "frames") {
        out.kind = CommandKind::Frames;
        if (!need(2, "N"))
            return false;
        if (!ParseInt(words[from + 1], out.frames) || out.frames < 0) {
            error = "'frames' needs a whole number";
            return false;
        }
        if (out.frames > kMaxScriptFrames) {
            error = "'frames' runs at most " + std::to_string(kMaxScriptFrames) + " frames";
            return false;
        }
        return true;
    }
    if (verb == "tap-link") {
        out.kind = CommandKind::TapLink;
        if (!need(3, "PATH N"))
            return false;
        // The link number is kept in `frames`, the command's whole-number field, and 0 is the
        // first link.
        if (!ParseInt(words[from + 2], out.frames) || out.frames < 0) {
            error = "'tap-link' needs a link number from 0";
            return false;
        }
        out.path = words[from + 1];
        return true;
    }
    if (verb == "type") {
        out.kind = CommandKind::Type;
        if (!need(2, "TEXT"))
            return false;
        // `path` holds the text to type here. Text with spaces has to be quoted in the script to
        // count as one word.
        out.path = words[from + 1];
        return true;
    }
    if (verb == "stats") {
        out.kind = CommandKind::Stats;
        return need(1, "nothing");
    }
    if (verb == "frametimes") {
        out.kind = CommandKind::FrameTimes;
        return need(1, "nothing");
    }
    if (verb == "screenshot") {
        out.kind = CommandKind::Screenshot;
        if (!need(2, "FILE"))
            return false;
        out.path = words[from + 1];
        return true;
    }
    if (verb == "expect") {
        out.kind = CommandKind::Expect;
        return ParseCondition(words, from + 1, words.size(), out.condition, error);
    }
    if (verb == "until") {
        out.kind = CommandKind::Until;
        out.seconds = kDefaultUntilSeconds;
        std::size_t end = words.size();
        if (count < 2) {
            error = "'until' takes COND [SECONDS]";
            return false;
        }
        // A number after a complete condition is the time limit.
        std::size_t fixed = FixedConditionSize(words[from + 1]);
        // For a fixed size the word count decides: `until active A 5` has 4 words, 2 + 2, so 5 is
        // the limit, while in `until text A 5` the 5 is the text. A `stack` condition has no known
        // end, so a last word that looks like a number is taken as the limit, and `until stack 5`
        // checks `stack` with no words.
        bool hasLimit =
            fixed == 0 ? (count > 2 && LooksNumeric(words.back())) : (count == fixed + 2);
        if (hasLimit) {
            if (!ParseSeconds(words.back(), out.seconds, error, "until")) {
                // This compares with the exact message ParseSeconds builds, so the two texts have
                // to change together. The message about the cap passes through as it is.
                if (error == "'until' needs a number of seconds")
                    error = "'until' needs a number of seconds after the condition";
                return false;
            }
            // The limit is cut off so that ParseCondition does not count it as an argument.
            --end;
        }
        return ParseCondition(words, from + 1, end, out.condition, error);
    }
    if (verb == "if") {
        out.kind = CommandKind::If;
        if (count < 3) {
            error = "'if' takes COND COMMAND";
            return false;
        }
        std::size_t fixed = FixedConditionSize(words[from + 1]);
        if (fixed == 0) {
            error = "'if' cannot take a 'stack' condition: it has no end";
            return false;
        }
        // The first word after the condition: in `if active A tap B` the size is 2, so the split
        // is at 3, the word `tap`.
        std::size_t split = from + 1 + fixed;
        if (split >= words.size()) {
            error = "'if' takes COND COMMAND";
            return false;
        }
        if (!ParseCondition(words, from + 1, split, out.condition, error))
            return false;
        auto then = std::make_shared<Command>();
        // The inner command reports the same script line as its `if`. It may be an `if` itself;
        // each level uses up at least three words, so the recursion ends.
        then->line = out.line;
        then->source = Join(words, split, words.size());
        if (!ParseCommand(words, split, *then, error))
            return false;
        out.then = std::move(then);
        return true;
    }
    error = "unknown command '" + verb + "'";
    return false;
}

}  // namespace

// Splits a line at spaces, tabs and carriage returns. `end`, when given, receives the offset just
// past the last word, so a trailing comment is left out: 5 for `tap A  # note`, and 0 for a line
// with no words.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string& error,
                                                   std::size_t* end) {
    std::vector<std::string> words;
    std::size_t i = 0;
    std::size_t last = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // A '#' starts a comment only where a word could begin; `a#b` is one word, and a '#'
        // inside quotes is plain text.
        if (i >= line.size() || line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                word += line[i++];
            }
        }
        // An empty quoted text is pushed as an empty word and counts as an argument. A closing
        // quote ends its word at once, so `"a"b` gives two words.
        words.push_back(std::move(word));
        last = i;
    }
    if (end != nullptr)
        *end = last;
    return words;
}

ScriptParse ParseScript(std::string name, std::string_view text) {
    Script script;
    script.name = name;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the file.
        ++number;
        std::string error;
        std::size_t end = 0;
        auto words = SplitWords(line, error, &end);
        if (!words)
            return {std::nullopt, name + ":" + std::to_string(number) + ": " + error};
        if (words->empty())
            continue;
        Command command;
        // Set before ParseCommand runs, which copies it into the command inside an `if`.
        command.line = number;
        std::string_view written(line);
        // Keeps the command as written, quotes included, without indentation or comment: `  tap "A
        // B"  # note` becomes `tap "A B"`. `written` only views `line`, so it is copied before the
        // next getline overwrites it.
        written = written.substr(0, end);
        written.remove_prefix(std::min(written.find_first_not_of(" \t"), written.size()));
        command.source = std::string(written);
        if (!ParseCommand(*words, 0, command, error)) {
            return {std::nullopt, name + ":" + std::to_string(number) + ": " + error};
        }
        script.commands.push_back(std::move(command));
    }
    return {std::move(script), ""};
}

ScriptParse LoadScript(const std::string& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // Tested before `error`, which may be set as well for a missing file, so that this case gets
    // its own message.
    if (status.type() == std::filesystem::file_type::not_found)
        return {std::nullopt, file + ": cannot open the script: no such file"};
    if (error)
        return {std::nullopt, file + ": cannot open the script: " + error.message()};
    // The status follows symbolic links, so a link to a regular file passes, while a directory is
    // refused.
    if (!std::filesystem::is_regular_file(status))
        return {std::nullopt, file + ": cannot open the script: not a regular file"};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {std::nullopt, file + ": cannot open the script"};
    std::stringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, and so goes on to become a script
    // with no commands.
    if (in.bad())
        return {std::nullopt, file + ": cannot read the script"};
    // The file path serves as the script's name and therefore starts each parse error.
    return ParseScript(file, text.str());
}

}  // namespace desktop
