/*
 * Checks the text format of automation scripts: ParseScript takes a name and the script's text and
 * gives either a list of commands or an error that starts with that name and a line number. The
 * tests go through a script of twelve commands, then a table of refused lines, then the largest
 * numbers that are accepted. LoadScript is checked just for paths that it cannot open as a script.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/automation/script.h"

namespace desktop {
namespace {

TEST(ScriptParseTest, CommandsAndTheirArguments) {
    auto parsed = ParseScript("s.txt", R"(# a comment
tap **/WatchAds/**/yesButton
swipe **/scrollSnap -300 0   # to the next panel
back
wait 0.5
frames 3
until active MainMenu
until stack MainMenu Mods 4
until text **/title "Big \"Cars\"" 2.5
expect pref soundLv "1"
if active **/Consent tap **/Consent/**/acceptButton
screenshot out/a.png
type "ruby tools"
)");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& c = parsed.script->commands;
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].kind, CommandKind::Tap);
    EXPECT_EQ(c[0].path, "**/WatchAds/**/yesButton");
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].dx, -300);
    EXPECT_EQ(c[3].seconds, 0.5);
    EXPECT_EQ(c[4].frames, 3);
    EXPECT_EQ(c[5].seconds, 10.0);  // the default limit
    // A stack condition can take several names, so a number at the end has to be told apart from
    // them: "MainMenu Mods 4" gives two names and a limit of 4 seconds, not three names.
    EXPECT_EQ(c[6].condition.args, (std::vector<std::string>{"MainMenu", "Mods"}));
    EXPECT_EQ(c[6].seconds, 4.0);
    EXPECT_EQ(c[7].condition.args[1], "Big \"Cars\"");
    EXPECT_EQ(c[7].seconds, 2.5);
    EXPECT_EQ(c[8].condition.kind, ConditionKind::Pref);
    // An if keeps the command it guards in `then`, so its line adds one entry to the list, not
    // two.
    ASSERT_EQ(c[9].kind, CommandKind::If);
    EXPECT_EQ(c[9].then->kind, CommandKind::Tap);
    EXPECT_EQ(c[9].then->path, "**/Consent/**/acceptButton");
    EXPECT_EQ(c[10].path, "out/a.png");
    EXPECT_EQ(c[11].kind, CommandKind::Type);
    EXPECT_EQ(c[11].path, "ruby tools");
}

TEST(ScriptParseTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"jump x", "t:1: unknown command 'jump'"},
        {"\n\ntap", "t:3: 'tap' takes PATH"},
        {"swipe a b 0", "t:1: 'swipe' needs numbers for DX and DY"},
        {"wait -1", "t:1: 'wait' needs a number of seconds"},
        {"expect visible x", "t:1: unknown condition 'visible'"},
        {"expect text x", "t:1: 'text' takes PATH \"TEXT\""},
        {"expect log \"open", "t:1: a quoted text is not closed"},
        {"if stack MainMenu back", "t:1: 'if' cannot take a 'stack' condition: it has no end"},
        {"until active", "t:1: 'active' takes PATH"},
        {"type ruby tools", "t:1: 'type' takes TEXT"},
        // Numbers that are not finite or would run past the cap (or overflow a frame count).
        {"wait 40000000", "t:1: 'wait' waits at most 3600 seconds"},
        {"wait nan", "t:1: 'wait' needs a number of seconds"},
        {"wait inf", "t:1: 'wait' needs a number of seconds"},
        {"wait 1e999", "t:1: 'wait' needs a number of seconds"},
        {"until active x inf", "t:1: 'until' needs a number of seconds after the condition"},
        {"until active x 1e300", "t:1: 'until' waits at most 3600 seconds"},
        {"until stack MainMenu nan", "t:1: 'until' needs a number of seconds after the condition"},
        {"frames 216001", "t:1: 'frames' runs at most 216000 frames"},
        {"swipe a 1e300 0", "t:1: 'swipe' needs numbers for DX and DY"},
        {"swipe a 0 nan", "t:1: 'swipe' needs numbers for DX and DY"},
    };
    for (const auto& c : cases) {
        auto parsed = ParseScript("t", c.text);
        EXPECT_FALSE(parsed.script) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

// The limits include their end value: 216000 frames parse here, while 216001 are refused above.
TEST(ScriptParseTest, TheCapItselfIsAccepted) {
    auto parsed = ParseScript("t", "wait 3600\nuntil stack Main 3600\nframes 216000");
    ASSERT_TRUE(parsed.script) << parsed.error;
    EXPECT_EQ(parsed.script->commands[1].seconds, 3600.0);
    EXPECT_EQ(parsed.script->commands[1].condition.args, std::vector<std::string>{"Main"});
}

TEST(ScriptLoadTest, AFolderOrAMissingFileIsNotAScript) {
    const auto folder = std::filesystem::temp_directory_path();
    for (const std::string& file : {folder.string(), (folder / "no-such.script").string()}) {
        auto loaded = LoadScript(file);
        EXPECT_FALSE(loaded.script) << file;
        // rfind with position 0 can match just at the start, so this checks a prefix and leaves
        // the rest of the message free.
        EXPECT_EQ(loaded.error.rfind(file + ": cannot open the script", 0), 0u) << loaded.error;
    }
}

}  // namespace
}  // namespace desktop
