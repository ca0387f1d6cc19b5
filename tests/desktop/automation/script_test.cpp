#include <gtest/gtest.h>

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
)");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& c = parsed.script->commands;
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, CommandKind::Tap);
    EXPECT_EQ(c[0].path, "**/WatchAds/**/yesButton");
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].dx, -300);
    EXPECT_EQ(c[3].seconds, 0.5);
    EXPECT_EQ(c[4].frames, 3);
    EXPECT_EQ(c[5].seconds, 10.0);  // the default limit
    EXPECT_EQ(c[6].condition.args, (std::vector<std::string>{"MainMenu", "Mods"}));
    EXPECT_EQ(c[6].seconds, 4.0);
    EXPECT_EQ(c[7].condition.args[1], "Big \"Cars\"");
    EXPECT_EQ(c[7].seconds, 2.5);
    EXPECT_EQ(c[8].condition.kind, ConditionKind::Pref);
    ASSERT_EQ(c[9].kind, CommandKind::If);
    EXPECT_EQ(c[9].then->kind, CommandKind::Tap);
    EXPECT_EQ(c[9].then->path, "**/Consent/**/acceptButton");
    EXPECT_EQ(c[10].path, "out/a.png");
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
    };
    for (const auto& c : cases) {
        auto parsed = ParseScript("t", c.text);
        EXPECT_FALSE(parsed.script) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace desktop
