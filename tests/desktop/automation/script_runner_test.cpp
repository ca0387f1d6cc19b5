/*
 * Tests the automation scripts of the desktop app: how a path pattern finds nodes, how a script is
 * parsed and run line by line, and what a failure reports. The runner reaches the app only through
 * a host, so a fake host with a bare node tree stands in for it, counts frames as its clock and
 * records taps. Commands a host cannot serve must fail with the host's own reason. Parsing comes
 * first and gives no script when a line is malformed, so the tests check parse errors apart from
 * failures of a run.
 */
#include <gtest/gtest.h>

#include "desktop/automation/frame_times.h"
#include "desktop/automation/node_path.h"
#include "desktop/automation/script_runner.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace desktop {
namespace {

// A tree without a scene: node paths and conditions only need names and active flags.
struct FakeHost : ScriptHost {
    // The nameless root adds nothing to a path, so paths start at its children, as in "A/B/yes".
    engine::SceneObject root{""};
    int frames = 0;
    double step = 0.1;
    std::vector<std::string> taps;
    // Called after the count has gone up, so the first frame is number 1. Tests use it to change
    // the tree while a command is waiting.
    std::function<void(int)> onFrame;
    // Empty means that the host cannot tell, which differs from a back stack with no pages.
    std::optional<std::vector<std::string>> stack;

    engine::SceneObject& Root() override { return root; }
    void RunFrame() override {
        ++frames;
        if (onFrame)
            onFrame(frames);
    }
    double FrameStep() const override { return step; }
    double Now() const override { return frames * step; }
    // Succeeds for whatever node it gets, so a tap that fails in these tests was turned down by
    // the runner before it reached the host.
    bool Tap(engine::SceneObject& node, std::string&) override {
        taps.push_back(node.Path());
        return true;
    }
    bool Swipe(engine::SceneObject&, float, float, std::string&) override { return true; }
    void Back() override {}
    bool SaveScreenshot(const std::string&, std::string&) override { return true; }
    std::optional<std::string> TextOf(engine::SceneObject& node) override {
        if (node.Name() == "title")
            return "Dragons";
        return std::nullopt;
    }
    HostAnswer<std::vector<std::string>> BackStack() override {
        if (!stack)
            return {std::nullopt, "the back stack is not available in this build"};
        return {stack, ""};
    }
    HostAnswer<std::optional<std::string>> Preference(const std::string&) override {
        return {std::nullopt, "preferences are not available in this build"};
    }
    bool LogContains(const std::string&) override { return false; }
};

// Root: A/B/yes, A/C/yes (inactive C), D/yes
void BuildTree(engine::SceneObject& root) {
    auto& a = root.CreateChild("A");
    a.CreateChild("B").CreateChild("yes");
    auto& c = a.CreateChild("C");
    c.CreateChild("yes");
    c.CreateChild("title");
    // Only C's own flag is cleared. Its children keep theirs, yet count as inactive because a
    // parent is.
    c.SetActive(false);
    root.CreateChild("D").CreateChild("yes");
}

TEST(NodePathTest, DoubleStarMatchesAnyDepthInDepthFirstOrder) {
    engine::SceneObject root{""};
    BuildTree(root);
    auto paths = [&](std::string_view p) {
        std::vector<std::string> out;
        for (auto* n : FindNodes(root, p))
            out.push_back(n->Path());
        return out;
    };
    // Inactive nodes are found too: A/C/yes is listed although C is off. Leaving them out is up to
    // FindFirstActive.
    EXPECT_EQ(paths("**/yes"), (std::vector<std::string>{"A/B/yes", "A/C/yes", "D/yes"}));
    EXPECT_EQ(paths("A/**/yes"), (std::vector<std::string>{"A/B/yes", "A/C/yes"}));
    // The double star may stand for no level at all, which is why A itself is in the result, each
    // parent ahead of its children.
    EXPECT_EQ(paths("A/**"),
              (std::vector<std::string>{"A", "A/B", "A/B/yes", "A/C", "A/C/yes", "A/C/title"}));
    // A single star stands for exactly one level, so A/B/yes, two levels down, does not match.
    EXPECT_EQ(paths("*/yes"), (std::vector<std::string>{"D/yes"}));
    EXPECT_EQ(paths("D/yes"), (std::vector<std::string>{"D/yes"}));
    EXPECT_EQ(paths("**/C/**/yes"), (std::vector<std::string>{"A/C/yes"}));
    EXPECT_EQ(FindFirstActive(root, "A/**/yes")->Path(), "A/B/yes");
}

TEST(ScriptRunnerTest, RunsCommandsAndReportsTheFailingLineWithWhatWasSeen) {
    FakeHost host;
    BuildTree(host.root);
    // C turns active in the fifth frame, within the ten frames that the script's limit of 1 s
    // allows at 0.1 s a frame.
    host.onFrame = [&](int frame) {
        if (frame == 5)
            host.root.Find("A/C")->SetActive(true);
    };
    // The first tap lands on A/B/yes, the first active match. X does not exist and still counts as
    // inactive, so the guarded tap runs, and by then C is active. The last line is meant to fail,
    // to show that the report gives the script's name, the line number, the command and the text
    // seen.
    auto script = ParseScript("s", R"(tap **/yes
until active A/C/yes 1
if inactive X tap **/C/yes
expect text **/title "Dragons"
wait 0.25
expect text **/title "Cars"
)");
    ASSERT_TRUE(script.script);
    ScriptRunner runner(host);
    auto outcome = runner.Run(*script.script);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failure, "s:6: expect text **/title \"Cars\": not true (\"Dragons\")");
    EXPECT_EQ(host.taps, (std::vector<std::string>{"A/B/yes", "A/C/yes"}));
    EXPECT_EQ(host.frames, 5 + 3);  // until ran 5 frames; wait 0.25 s at 0.1 s a frame is 3
}

TEST(ScriptRunnerTest, UntilGivesUpAfterItsLimitAndUnavailableAnswersSaySo) {
    FakeHost host;
    BuildTree(host.root);
    ScriptRunner runner(host);
    // The limit of 0.5 s is 5 frames of 0.1 s. The message adds why the condition stayed false,
    // here that no node matched.
    auto outcome = runner.Run(*ParseScript("s", "until active Nope 0.5").script);
    EXPECT_EQ(outcome.failure, "s:1: until active Nope 0.5: not true after 0.5 s (no such node)");
    EXPECT_EQ(host.frames, 5);
    outcome = runner.Run(*ParseScript("s", "expect stack MainMenu").script);
    EXPECT_EQ(
        outcome.failure,
        "s:1: expect stack MainMenu: not true (the back stack is not available in this build)");
    // With a stack present the same kind of line passes, its names given in the order of the list.
    host.stack = std::vector<std::string>{"MainMenu", "Mods"};
    EXPECT_TRUE(runner.Run(*ParseScript("s", "expect stack MainMenu Mods").script).ok);
    // The node exists, but its parent C is inactive, so the tap finds no target.
    outcome = runner.Run(*ParseScript("s", "tap A/C/yes").script);
    EXPECT_EQ(outcome.failure, "s:1: tap A/C/yes: no active match");
}

TEST(ScriptRunnerTest, StatsAndLinkTapsNeedAHostThatCanAndFailWithItsReasonOtherwise) {
    struct AbleHost : FakeHost {
        std::vector<std::string> links;
        // The numbers are arbitrary; what matters is that an answer is given, which lets the stats
        // line pass.
        HostAnswer<SceneCounts> Counts() override { return {SceneCounts{12, 7, 1, 4096}, ""}; }
        bool TapLink(engine::SceneObject& node, int index, std::string&) override {
            links.push_back(node.Path() + " " + std::to_string(index));
            return true;
        }
    };
    for (const char* bad :
         {"stats extra", "tap-link D/yes", "tap-link D/yes -1", "tap-link D/yes x"}) {
        auto parsed = ParseScript("s.txt", std::string("frames 1\n") + bad + "\n");
        EXPECT_FALSE(parsed.script) << bad;
        EXPECT_NE(parsed.error.find("s.txt:2"), std::string::npos) << parsed.error;
    }

    auto script = ParseScript("s.txt", "frames 2\nstats\ntap-link **/yes 1\n").script;
    ASSERT_TRUE(script);
    AbleHost able;
    BuildTree(able.root);
    EXPECT_TRUE(ScriptRunner(able).Run(*script).ok);
    EXPECT_EQ(able.links, (std::vector<std::string>{"A/B/yes 1"}));  // the first active match
    FakeHost plain;
    BuildTree(plain.root);
    auto outcome = ScriptRunner(plain).Run(*script);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.failure.find("s.txt:2: stats: no counts in this host"), std::string::npos)
        << outcome.failure;
}

// `frametimes` logs the drawn frames since the last call by nearest rank: of 100 frames of 1 to
// 100 ms, the median is 50 ms and the 99th percentile 99 ms; the next call starts from none.
TEST(ScriptRunnerTest, FrameTimesLogsTheDrawnFramesSinceTheLastCall) {
    struct TimedHost : FakeHost {
        FrameTimes times;
        // Take hands over the recorded frames and leaves none behind, which the second frametimes
        // line of the script relies on.
        HostAnswer<FrameTimeSummary> TakeFrameTimes() override { return {times.Take(), ""}; }
    };
    EXPECT_FALSE(ParseScript("s", "frametimes now").script);
    TimedHost host;
    BuildTree(host.root);
    // Recorded from slowest to fastest, so the ranks come out right only if the times are sorted:
    // in order of arrival the 50th would be 51 ms and the 99th 2 ms.
    for (int ms = 100; ms >= 1; --ms)
        host.times.Record(ms);
    engine::log::CapturingSink log;
    EXPECT_TRUE(ScriptRunner(host).Run(*ParseScript("s", "frametimes\nframetimes").script).ok);
    EXPECT_TRUE(log.Has(engine::log::Level::Info,
                        "frametimes: drawn 100, p50 50.00 ms, p99 99.00 ms, max 100.00 ms"));
    // With no frames recorded the command still succeeds and logs zeros.
    EXPECT_TRUE(log.Has(engine::log::Level::Info,
                        "frametimes: drawn 0, p50 0.00 ms, p99 0.00 ms, max 0.00 ms"));
    FakeHost plain;
    BuildTree(plain.root);
    EXPECT_EQ(ScriptRunner(plain).Run(*ParseScript("s", "frametimes").script).failure,
              "s:1: frametimes: no frame times in this host");
}

}  // namespace
}  // namespace desktop
