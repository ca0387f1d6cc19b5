/*
 * Plays a parsed script against a ScriptHost, one command after another, and stops at the first
 * that fails. Run passes each command to Execute, which drives the host; the commands that carry a
 * condition ask Holds whether it is true at that moment. A step that fails returns false and
 * leaves its reason in a string passed down by reference, which Run prefixes with the place in the
 * script. Waiting means calling RunFrame in a loop, so limits are in the host's frame time, not
 * wall time.
 */
#include "desktop/automation/script_runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "desktop/automation/node_path.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace desktop {

namespace {

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

// Seconds as a person writes them: "0.5", "10".
std::string FormatSeconds(double seconds) {
    // %g keeps six significant digits and drops trailing zeros: 1234.5678 becomes "1234.57".
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

std::string FormatMilliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ms);
    return text;
}

// Rounds up, so a wait is not cut short: at a step of 0.25 s, 0.6 s is 2.4 steps and gives 3
// frames. Subtracting 1e-9 stops a quotient that rounding left a hair above a whole number from
// costing an extra frame.
int FramesFor(double seconds, double step) {
    // Written as negations so that NaN, which fails every comparison, also ends here.
    if (!(seconds > 0) || !(step > 0))
        return 0;
    // Parsing caps the seconds; the frame cap keeps the conversion defined for any step.
    double frames = std::ceil(seconds / step - 1e-9);
    return frames >= kMaxScriptFrames ? kMaxScriptFrames : static_cast<int>(frames);
}

}  // namespace

// An empty script succeeds. When the command inside an `if` fails, the message carries the line
// and source of the `if` itself.
ScriptOutcome ScriptRunner::Run(const Script& script) {
    for (const Command& command : script.commands) {
        std::string failure;
        if (!Execute(command, failure)) {
            return {false, script.name + ":" + std::to_string(command.line) + ": " +
                               command.source + ": " + failure};
        }
    }
    return {};
}

// Looks once and runs no frame, so `until` can call it repeatedly. The condition must already have
// its arguments: two for Text and Pref, one for the other kinds except Stack, which takes any
// number. A matching text returns without setting `seen`, so read it only after a false result.
bool ScriptRunner::Holds(const Condition& condition, std::string& seen) {
    const auto& args = condition.args;
    switch (condition.kind) {
        case ConditionKind::Active:
        case ConditionKind::Inactive: {
            auto nodes = FindNodes(host.Root(), args[0]);
            bool wantActive = condition.kind == ConditionKind::Active;
            int active = 0;
            for (auto* n : nodes)
                active += n->ActiveInHierarchy() ? 1 : 0;
            seen = nodes.empty() ? "no such node"
                                 : std::to_string(nodes.size()) + " match(es), " +
                                       std::to_string(active) + " active";
            // The two kinds are not opposites: with three matches, one of them active, both hold.
            if (wantActive)
                return active > 0;
            // A missing node is inactive; with several matches, any inactive one will do.
            return nodes.empty() || active < static_cast<int>(nodes.size());
        }
        case ConditionKind::Text: {
            auto nodes = FindNodes(host.Root(), args[0]);
            if (nodes.empty()) {
                seen = "no such node";
                return false;
            }
            // `until` passes the same string on each check; without this, texts from earlier
            // checks would pile up.
            seen.clear();
            for (auto* n : nodes) {
                auto text = host.TextOf(*n);
                if (text && *text == args[1])
                    return true;
                if (text)
                    seen += (seen.empty() ? "" : ", ") + Quote(*text);
            }
            // A node showing an empty text has already added a pair of quotes, so this means that
            // no match has a text at all.
            if (seen.empty())
                seen = "no text on the matching nodes";
            return false;
        }
        case ConditionKind::Stack: {
            auto stack = host.BackStack();
            // A host that cannot tell counts as not holding: `expect` fails with its reason, while
            // `if` just skips its command.
            if (!stack.value) {
                seen = stack.unavailable;
                return false;
            }
            seen.clear();
            for (const auto& t : *stack.value)
                seen += (seen.empty() ? "" : " ") + t;
            seen = "stack: " + (seen.empty() ? std::string("(empty)") : seen);
            // The whole stack must match in length and order, bottom first; naming only the top
            // page is not enough when others lie below it.
            return *stack.value == args;
        }
        case ConditionKind::Log: {
            bool found = host.LogContains(args[0]);
            seen = found ? "found" : "no log line contains it";
            return found;
        }
        case ConditionKind::File: {
            std::error_code ec;
            // The error_code overload reports trouble as false instead of throwing, so a path that
            // cannot be examined also reads as missing. A folder counts as existing.
            bool exists = std::filesystem::exists(args[0], ec);
            seen = exists ? "exists" : "no such file";
            return exists;
        }
        case ConditionKind::Pref: {
            auto pref = host.Preference(args[0]);
            if (!pref.value) {
                seen = pref.unavailable;
                return false;
            }
            seen = *pref.value ? Quote(**pref.value) : std::string("absent");
            // The outer optional says whether the host can tell, the inner whether the key is
            // stored. An absent key equals nothing, not even an empty text.
            return *pref.value && **pref.value == args[1];
        }
    }
    return false;
}

bool ScriptRunner::Execute(const Command& command, std::string& failure) {
    switch (command.kind) {
        case CommandKind::Tap:
        case CommandKind::TapLink:
        case CommandKind::Swipe: {
            engine::SceneObject* node = FindFirstActive(host.Root(), command.path);
            if (node == nullptr) {
                // The second search only picks the message, telling a wrong path from a node that
                // is there but inactive.
                failure = FindNodes(host.Root(), command.path).empty() ? "no such node"
                                                                       : "no active match";
                return false;
            }
            if (command.kind == CommandKind::TapLink)
                return host.TapLink(*node, command.frames, failure);
            return command.kind == CommandKind::Tap
                       ? host.Tap(*node, failure)
                       : host.Swipe(*node, command.dx, command.dy, failure);
        }
        case CommandKind::Back:
            host.Back();
            return true;
        case CommandKind::Type:
            return host.TypeText(command.path, failure);
        case CommandKind::Wait: {
            int frames = FramesFor(command.seconds, host.FrameStep());
            for (int i = 0; i < frames; ++i)
                host.RunFrame();
            return true;
        }
        case CommandKind::Frames:
            for (int i = 0; i < command.frames; ++i)
                host.RunFrame();
            return true;
        case CommandKind::Until: {
            const double deadline = host.Now() + command.seconds;
            std::string seen;
            // The condition is checked before the clock, so one that already holds costs no frame,
            // and a limit of 0 still gets one check. The loop relies on RunFrame moving Now
            // forward.
            for (;;) {
                if (Holds(command.condition, seen))
                    return true;
                if (host.Now() >= deadline)
                    break;
                host.RunFrame();
            }
            failure = "not true after " + FormatSeconds(command.seconds) + " s (" + seen + ")";
            return false;
        }
        case CommandKind::Expect: {
            std::string seen;
            if (Holds(command.condition, seen))
                return true;
            failure = "not true (" + seen + ")";
            return false;
        }
        case CommandKind::If: {
            std::string seen;
            // A condition that does not hold is a success, not a failure; `seen` is dropped.
            if (!Holds(command.condition, seen))
                return true;
            // `then` must be set; it may be another `if`, which recurses.
            return Execute(*command.then, failure);
        }
        case CommandKind::Screenshot:
            return host.SaveScreenshot(command.path, failure);
        case CommandKind::Stats: {
            const auto counts = host.Counts();
            if (!counts.value) {
                failure = counts.unavailable;
                return false;
            }
            const SceneCounts& c = *counts.value;
            engine::log::Info("stats: time " + FormatSeconds(host.Now()) + " s, objects " +
                              std::to_string(c.objects) + ", listeners " +
                              std::to_string(c.listeners) + ", routines " +
                              std::to_string(c.routines) + ", rss " + std::to_string(c.residentKb) +
                              " kB");
            return true;
        }
        case CommandKind::FrameTimes: {
            // Taking the times restarts the host's count, so each report covers the frames drawn
            // since the last one.
            const auto times = host.TakeFrameTimes();
            if (!times.value) {
                failure = times.unavailable;
                return false;
            }
            const FrameTimeSummary& t = *times.value;
            engine::log::Info("frametimes: drawn " + std::to_string(t.drawn) + ", p50 " +
                              FormatMilliseconds(t.p50Ms) + " ms, p99 " +
                              FormatMilliseconds(t.p99Ms) + " ms, max " +
                              FormatMilliseconds(t.maxMs) + " ms");
            return true;
        }
    }
    // Every case above returns, so only a value outside the enum gets here.
    return true;
}

}  // namespace desktop
