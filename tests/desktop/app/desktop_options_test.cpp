/*
 * Checks how command line text becomes DesktopOptions, without starting the app. Parse feeds whole
 * argument lists to ParseCommandLine, which yields either options or an exit code with text to
 * print, and the later tests call the parsers of single values directly. Those return an empty
 * optional for text they refuse, so most tables here pair accepted forms with ones just outside
 * the limits.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "desktop/app/desktop_options.h"

namespace desktop {
namespace {

// Puts the program name in front, as main would receive it. The pointers are taken only after that
// insert, which may move the strings. Unlike main's argv, the array has no null pointer at its
// end, so the parser has to go by the count.
CommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "modshelf");
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(DesktopOptions, DefaultsToAWindowWithNothingSet) {
    auto cl = Parse({});
    ASSERT_TRUE(cl.options);
    EXPECT_EQ(cl.options->display, DisplayMode::Window);
    EXPECT_EQ(cl.options->adsProfile, "fill");
    EXPECT_EQ(cl.options->review, "store");
    // Unset, which differs from the empty path that a bare --check-assets gives.
    EXPECT_FALSE(cl.options->checkAssets);
    EXPECT_TRUE(cl.options->script.empty());
    EXPECT_EQ(cl.options->safeArea, engine::Insets{});
    EXPECT_FALSE(cl.options->windowSizeGiven);
}

TEST(DesktopOptions, ReadsEveryOption) {
    auto cl = Parse({"--headless",
                     "--data-dir",
                     "d",
                     "--assets",
                     "a",
                     "--downloads",
                     "dl",
                     "--game-dir",
                     "g",
                     "--open-with",
                     "/opt/My Tools/open",
                     "--browser",
                     "b",
                     "--ads",
                     "admob-fail",
                     "--review",
                     "store-missing",
                     "--script",
                     "s.script",
                     "--screenshot",
                     "out/x.png",
                     "--safe-area",
                     "80,40",
                     "--size",
                     "540x1200"});
    ASSERT_TRUE(cl.options) << cl.output;
    const DesktopOptions& o = *cl.options;
    EXPECT_TRUE(o.Headless());
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.downloadsDir, "dl");
    EXPECT_EQ(o.gameDir, "g");
    // One program path, spaces and all: never split into a command line.
    EXPECT_EQ(o.openWith, "/opt/My Tools/open");
    EXPECT_EQ(o.browser, "b");
    EXPECT_EQ(o.adsProfile, "admob-fail");
    EXPECT_EQ(o.review, "store-missing");
    EXPECT_EQ(o.script, "s.script");
    EXPECT_EQ(o.screenshot, "out/x.png");
    // The two-number form fills the second and fourth insets, the vertical ones, and leaves the
    // sides at 0.
    EXPECT_EQ(o.safeArea, (engine::Insets{0, 80, 0, 40}));
    EXPECT_EQ(o.windowSize, (engine::PixelSize{540, 1200}));
    EXPECT_TRUE(o.windowSizeGiven);
}

TEST(DesktopOptions, CheckAssetsTakesAnOptionalFolder) {
    // With no folder after it the option still counts as given: the optional is set and holds an
    // empty path.
    auto bare = Parse({"--check-assets"});
    ASSERT_TRUE(bare.options);
    ASSERT_TRUE(bare.options->checkAssets);
    EXPECT_TRUE(bare.options->checkAssets->empty());

    // Only the next word is taken as the folder, and --headless after it is read as an option of
    // its own.
    auto withDir = Parse({"--check-assets", "tests/fixtures/demo", "--headless"});
    ASSERT_TRUE(withDir.options);
    EXPECT_EQ(*withDir.options->checkAssets, "tests/fixtures/demo");
    EXPECT_TRUE(withDir.options->Headless());
}

TEST(DesktopOptions, HelpAndMistakesEndTheRunWithTheirCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string shown;
    };
    // Help and version end with 0 and mistakes with 2, none of them yielding options. --version
    // does so even after another valid option, and a mistake's text has to name the option at
    // fault, also when its value is simply absent, as with the lone --script.
    const std::vector<Case> cases{
        {{"--help"}, 0, "--check-assets"},
        {{"--help"}, 0, "--version"},
        {{"--headless", "--version"}, 0, "modshelf " + std::string(ProgramVersion()) + "\n"},
        {{"--ads", "sometimes"}, 2, "--ads"},
        {{"--review", "maybe"}, 2, "--review"},
        {{"--safe-area", "80"}, 2, "--safe-area"},
        {{"--safe-area", "-5,10"}, 2, "--safe-area"},
        {{"--size", "12x5"}, 2, "--size"},
        {{"--script"}, 2, "--script"},
        {{"--no-such-option"}, 2, "--no-such-option"},
    };
    for (const auto& c : cases) {
        auto cl = Parse(c.args);
        EXPECT_FALSE(cl.options) << c.args[0];
        EXPECT_EQ(cl.exitCode, c.code) << c.args[0];
        EXPECT_NE(cl.output.find(c.shown), std::string::npos) << c.args[0] << ": " << cl.output;
    }
}

// help2man and the package scripts read this line: the name, one space, X.Y.Z.
TEST(DesktopOptions, VersionIsOneLineWithTheNameAndARelease) {
    auto cl = Parse({"--version"});
    EXPECT_FALSE(cl.options);
    EXPECT_EQ(cl.exitCode, 0);
    // regex_match has to cover the entire output, so an extra line or a missing newline fails.
    EXPECT_TRUE(std::regex_match(cl.output, std::regex("modshelf [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << cl.output;
}

TEST(DesktopOptions, HelpListsEveryOption) {
    auto cl = Parse({"--help"});
    // Two of the entries are values of --ads and --review, as the help has to list those too. The
    // list is kept by hand, so an option is covered only once it is added here.
    for (const char* option :
         {"--headless", "--data-dir", "--assets", "--downloads", "--game-dir", "--open-with",
          "--browser", "--ads", "--review", "--script", "--screenshot", "--check-assets",
          "--safe-area", "--size", "rewarded-show-fail", "store-missing"}) {
        EXPECT_NE(cl.output.find(option), std::string::npos) << option;
    }
}

TEST(DesktopOptions, SafeAreaForms) {
    struct Case {
        const char* text;
        std::optional<engine::Insets> insets;
    };
    // Two numbers are top and bottom; four are left, top, right and bottom. The insets must leave
    // some room: 600 + 600 uses up all 1200 units of height, and 300 + 300 is more than the 540 of
    // width. A nan needs a refusal of its own kind, because every ordering comparison with it is
    // false and a plain "less than 0" test would let it through.
    const std::vector<Case> cases{
        {"80,40", engine::Insets{0, 80, 0, 40}},
        {"0,0", engine::Insets{}},
        {"10,80,20,40", engine::Insets{10, 80, 20, 40}},
        {"12.5,0", engine::Insets{0, 12.5f, 0, 0}},
        {"", std::nullopt},
        {"80", std::nullopt},
        {"1,2,3", std::nullopt},
        {"80,x", std::nullopt},
        {"80,-1", std::nullopt},
        {"nan,0", std::nullopt},
        {"inf,0", std::nullopt},
        {"600,600", std::nullopt},      // nothing left of the 1200 units between them
        {"300,0,300,0", std::nullopt},  // nor of the 540 across
        {" 80,40", std::nullopt},
    };
    for (const auto& c : cases) {
        auto parsed = ParseSafeArea(c.text);
        // Whether a value came back is compared first, so a wrongly refused or wrongly accepted
        // text fails here and the optionals are read only when both are set.
        EXPECT_EQ(parsed.has_value(), c.insets.has_value()) << c.text;
        if (parsed && c.insets) {
            EXPECT_EQ(*parsed, *c.insets) << c.text;
        }
    }
}

TEST(DesktopOptions, WindowSizeForms) {
    // Either case of the letter x separates width and height. Refused are a missing side, a side
    // of 99 or 10001, a sign, and a letter inside a number, so "4o5x900" must not be read as far
    // as the 4.
    EXPECT_EQ(ParseWindowSize("405x900"), (engine::PixelSize{405, 900}));
    EXPECT_EQ(ParseWindowSize("540X1200"), (engine::PixelSize{540, 1200}));
    for (const char* bad : {"405", "x900", "405x", "99x900", "405x10001", "-405x900", "4o5x900"})
        EXPECT_FALSE(ParseWindowSize(bad)) << bad;
}

TEST(DesktopOptions, FontScaleTakesThePhonesRange) {
    // Both ends belong to the range: 0.85 and 2 are taken, 0.8 and 2.01 are not. The decimal sign
    // is a point, so "1,3" is refused rather than cut to 1.
    EXPECT_EQ(ParseFontScale("0.85"), 0.85f);
    EXPECT_EQ(ParseFontScale("2"), 2.0f);
    EXPECT_EQ(ParseFontScale("1.3"), 1.3f);
    for (const char* bad : {"0.8", "2.01", "-1", "", "1,3", "big", "nan", "inf"})
        EXPECT_FALSE(ParseFontScale(bad)) << bad;
    // The same limit seen through the command line: 3 is a number but out of range, so the run
    // ends with code 2 and the text states the range.
    const char* argv[] = {"modshelf", "--font-scale", "3"};
    const CommandLine line = ParseCommandLine(3, argv);
    EXPECT_EQ(line.exitCode, 2);
    EXPECT_NE(line.output.find("expected a number from 0.85 to 2.0"), std::string::npos)
        << line.output;
}

}  // namespace
}  // namespace desktop
