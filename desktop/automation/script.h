// Automation scripts: one command a line, parsed into commands that a ScriptRunner executes.
// Any thread (plain data).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

enum class ConditionKind { Active, Inactive, Text, Stack, Log, File, Pref };

struct Condition {
    ConditionKind kind = ConditionKind::Active;
    std::vector<std::string>
        args;            // path; path and text; page type names; text; path; key and value
    std::string source;  // as written, for messages
};

enum class CommandKind {
    Tap,
    Swipe,
    Back,
    Wait,
    Frames,
    Until,
    Expect,
    If,
    Screenshot,
    Stats,
    FrameTimes,
    TapLink,
    Type
};

struct Command {
    CommandKind kind = CommandKind::Frames;
    int line = 0;
    std::string source;  // the line as written, for messages
    std::string path;    // tap, swipe; the file of screenshot; the text of type
    float dx = 0, dy = 0;
    double seconds = 0;             // wait; the time limit of until
    int frames = 0;                 // frames; the link's number of tap-link
    Condition condition;            // until, expect, if
    std::shared_ptr<Command> then;  // if
};

// The longest a `wait`, `until` or `frames` may run, in frame time (and frames at 60 a second):
// a script that waits longer is a mistake, and a bound keeps every count inside an int.
inline constexpr double kMaxScriptSeconds = 3600.0;
inline constexpr int kMaxScriptFrames = 3600 * 60;

struct Script {
    std::string name;
    std::vector<Command> commands;
};

struct ScriptParse {
    std::optional<Script> script;
    std::string error;  // "<name>:<line>: <what>"
};

// Splits a line into words; double quotes group words (\" and \\ escape inside them) and '#'
// outside quotes starts a comment. `end`, when given, receives where the words end.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string& error,
                                                   std::size_t* end = nullptr);

ScriptParse ParseScript(std::string name, std::string_view text);
// Reads and parses `file`; a missing, unreadable or non-regular file (a folder) is an error.
ScriptParse LoadScript(const std::string& file);

}  // namespace desktop
