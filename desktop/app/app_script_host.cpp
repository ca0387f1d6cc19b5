/*
 * Drives the running app for an automation script: taps, swipes, typed text and the back key
 * become UI input events, and frames are run so that the app reacts to them. A gesture first works
 * out its point on screen and, if that cannot be touched, gives the reason in `why` before any
 * event is sent. Several queries answer with a reason in place of a value when the run lacks what
 * they read. The parts passed to the constructor are held by reference or pointer and have to
 * outlive the host.
 */
#include "desktop/app/app_script_host.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "app/navigation/page_type.h"
#include "app/navigation/windows_manager.h"
#include "engine/log/log.h"
#include "engine/loop/frame_clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/signal.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"

namespace desktop {

namespace {

// Rounds to whole units for messages: 12.6 and 40.2 give "(13, 40)". Text past the buffer's size
// is cut and still terminated, so huge coordinates do no harm.
std::string Format(float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", x, y);
    return text;
}

}  // namespace

// `frameRunner` and `screenshotSaver` are later called without a test for empty, so both must hold
// a function.
AppScriptHost::AppScriptHost(engine::SceneObject& pathRoot, const engine::FrameClock& frameClock,
                             engine::UiInput& uiInput, const engine::CanvasScaler& canvasScaler,
                             FrameRunner frameRunner, ScreenshotSaver screenshotSaver,
                             engine::PreferenceStore* preferenceStore,
                             const engine::log::CapturingSink* logSink)
    : root(pathRoot),
      input(uiInput),
      scaler(canvasScaler),
      clock(frameClock),
      runFrame(std::move(frameRunner)),
      saveScreenshot(std::move(screenshotSaver)),
      preferences(preferenceStore),
      log(logSink) {}

engine::SceneObject& AppScriptHost::Root() {
    return root;
}

void AppScriptHost::RunFrame() {
    runFrame();
}

double AppScriptHost::FrameStep() const {
    return clock.Step();
}

double AppScriptHost::Now() const {
    return clock.Time();
}

// `x` and `y` are already written when the screen and safe area tests fail, so callers may use
// them only after a true result.
bool AppScriptHost::Centre(engine::SceneObject& node, float& x, float& y, std::string& why) const {
    const engine::Rect rect = engine::RectLayout::WorldRect(node);
    if (rect.IsEmpty()) {
        why = "the node has no area on screen";
        return false;
    }
    x = rect.x + rect.w * 0.5f;
    y = rect.y + rect.h * 0.5f;
    // A person can only touch what lies on the screen; a press outside it would reach nothing.
    if (!scaler.ScreenRect().Contains(engine::Point{x, y})) {
        why = "the node's centre " + Format(x, y) + " is off the screen";
        return false;
    }
    return InsideSafeArea(x, y, "the node's centre ", why);
}

bool AppScriptHost::InsideSafeArea(float x, float y, const char* what, std::string& why) const {
    // A notch has no screen to touch and a gesture bar belongs to the system: a control there is
    // out of a finger's reach on such a phone.
    if (!scaler.SafeArea().Contains(engine::Point{x, y})) {
        why = what + Format(x, y) + " lies outside the safe area (a notch or a gesture bar)";
        return false;
    }
    return true;
}

bool AppScriptHost::Tap(engine::SceneObject& node, std::string& why) {
    float x = 0, y = 0;
    if (!Centre(node, x, y, why))
        return false;
    // The press and the release each get a frame of their own, so the app has run once with the
    // finger down and once after it is lifted when this returns.
    input.PointerDown({x, y});
    RunFrame();
    input.PointerUp({x, y});
    RunFrame();
    return true;
}

bool AppScriptHost::TapLink(engine::SceneObject& node, int index, std::string& why) {
    auto* text = node.GetComponent<engine::Text>();
    const engine::TextLayout* layout = text != nullptr ? text->Layout() : nullptr;
    if (layout == nullptr) {
        why = "the node has no text label";
        return false;
    }
    const engine::Rect rect = engine::RectLayout::WorldRect(node);
    for (const auto& line : layout->Lines()) {
        for (const auto& run : line.runs) {
            // A link may be split into several runs with the same index; the first one found takes
            // the tap.
            if (run.link != index)
                continue;
            // Offsets add up from node to line to run: a rect at 100, a line at 10 and a run at 40
            // that is 20 wide give 100 + 10 + 40 + 10 = 160.
            const float x = rect.x + line.x + run.x + run.width * 0.5f;
            const float y = rect.y + line.y + line.height * 0.5f;
            if (!scaler.ScreenRect().Contains(engine::Point{x, y})) {
                why = "the link's centre " + Format(x, y) + " is off the screen";
                return false;
            }
            if (!InsideSafeArea(x, y, "the link's centre ", why))
                return false;
            input.PointerDown({x, y});
            RunFrame();
            input.PointerUp({x, y});
            RunFrame();
            // Leaves both loops at once, because the frames just run may have changed the layout
            // they walk over.
            return true;
        }
    }
    why = "the text has " + std::to_string(layout->Links().size()) + " link(s)";
    return false;
}

bool AppScriptHost::Swipe(engine::SceneObject& node, float dx, float dy, std::string& why) {
    float x = 0, y = 0;
    if (!Centre(node, x, y, why))
        return false;
    // Only the starting point is checked; the end may lie off the screen. The path is fixed from
    // the centre read before the first frame, so a node that moves along with the finger does not
    // bend it.
    input.PointerDown({x, y});
    RunFrame();
    for (int i = 1; i <= kSwipeSteps; ++i) {
        // With `dx` 80 the moves land at 10, 20 and so on up to 80, so the last one is already at
        // the release point.
        const float t = static_cast<float>(i) / kSwipeSteps;
        input.PointerMove({x + dx * t, y + dy * t});
        RunFrame();
    }
    input.PointerUp({x + dx, y + dy});
    RunFrame();
    return true;
}

bool AppScriptHost::TypeText(const std::string& text, std::string& why) {
    // A keyboard types into the field that has the focus, and nowhere without one.
    if (input.FocusedText() == nullptr) {
        why = "no text field has the focus (tap one first)";
        return false;
    }
    input.Type(text);
    RunFrame();
    return true;
}

void AppScriptHost::Back() {
    input.Back();
    RunFrame();
}

bool AppScriptHost::SaveScreenshot(const std::string& file, std::string& why) {
    std::error_code ec;
    const std::filesystem::path path(file);
    // A bare name such as "shot.png" has no parent to create. `ec` is tested rather than the
    // result, since `create_directories` also returns false for a folder that is already there.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            why = "cannot create the folder " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    return saveScreenshot(path, why);
}

std::optional<std::string> AppScriptHost::TextOf(engine::SceneObject& node) {
    if (const auto* text = node.GetComponent<engine::Text>())
        return text->GetText();
    return std::nullopt;
}

HostAnswer<std::vector<std::string>> AppScriptHost::BackStack() {
    const auto* navigator = root.GetComponentInChildren<WindowsManager>();
    if (navigator == nullptr)
        return {std::nullopt, "unavailable: this scene has no page navigator"};
    std::vector<std::string> names;
    for (PageType type : navigator->PagesStack())
        names.push_back(PageTypeName(type));
    return {std::move(names), {}};
}

HostAnswer<std::optional<std::string>> AppScriptHost::Preference(const std::string& key) {
    // The answer holds an optional of its own, so a key without a value can be told apart from a
    // run without a store.
    if (preferences == nullptr)
        return {std::nullopt, "unavailable: this run has no preference store"};
    return {preferences->DescribeValue(key), {}};
}

bool AppScriptHost::LogContains(const std::string& text) {
    // A bool has no room for a reason: without a sink the answer is false, as for text that was
    // not logged.
    return log != nullptr && log->Contains(text);
}

namespace {

std::size_t CountObjects(const engine::SceneObject& node) {
    // The node counts itself, so a root with two childless children gives 3.
    std::size_t count = 1;
    for (const auto& child : node.Children())
        count += CountObjects(*child);
    return count;
}

// The resident set of this process in kB (Linux /proc), 0 where it cannot be read.
std::size_t ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    // The second number in statm is in pages: 5000 pages of 4096 bytes give 20000 kB.
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

}  // namespace

HostAnswer<SceneCounts> AppScriptHost::Counts() {
    // Without the counter the whole answer is refused, so that a script does not take a routine
    // count of zero for a real one.
    if (!routineCounter)
        return {std::nullopt, "no routine count in this run"};
    SceneCounts counts;
    counts.objects = CountObjects(root);
    counts.listeners = engine::LiveListenerCount();
    counts.routines = routineCounter();
    counts.residentKb = ResidentKb();
    return {counts, {}};
}

HostAnswer<FrameTimeSummary> AppScriptHost::TakeFrameTimes() {
    if (!takeFrameTimes)
        return {std::nullopt, "this run does not time its frames"};
    return {takeFrameTimes(), ""};
}

}  // namespace desktop
