// ScriptHost: what an automation script needs from the running app. UI thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace desktop {

// A look-up the running build cannot answer yet (say, the back stack before a navigator exists)
// reports why instead of a value.
template <class T>
struct HostAnswer {
    std::optional<T> value;  // empty with `unavailable` set: cannot tell
    std::string unavailable;
};

// What a long run watches for leaks: the scene's objects (every node under the root, active or
// not), the listeners of every signal, the running routines and jobs, and the process's resident
// memory.
struct SceneCounts {
    std::size_t objects = 0;
    std::size_t listeners = 0;
    std::size_t routines = 0;
    std::size_t residentKb = 0;
};

// The CPU time of the frames that were drawn (frames that changed nothing are not counted):
// how many, the median, the 99th percentile and the longest, in milliseconds.
struct FrameTimeSummary {
    std::size_t drawn = 0;
    double p50Ms = 0.0;
    double p99Ms = 0.0;
    double maxMs = 0.0;
};

class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    virtual engine::SceneObject& Root() = 0;
    virtual void RunFrame() = 0;
    // Seconds of frame time per frame (the virtual step), and frame time now.
    virtual double FrameStep() const = 0;
    virtual double Now() const = 0;

    // Press and release at the node's centre (across frames); false with a reason when the
    // node has no area on screen.
    virtual bool Tap(engine::SceneObject& node, std::string& why) = 0;
    // Drag from the node's centre by dx, dy reference units, then release (across frames).
    virtual bool Swipe(engine::SceneObject& node, float dx, float dy, std::string& why) = 0;
    virtual void Back() = 0;
    // Press and release on link `index` (0 first) of the node's text label, on its first piece.
    virtual bool TapLink(engine::SceneObject&, int, std::string& why) {
        why = "no links in this host";
        return false;
    }
    virtual bool SaveScreenshot(const std::string& file, std::string& why) = 0;
    // Sends `text` to the focused text field as a keyboard would, and runs a frame; false with
    // a reason when no field has the focus.
    virtual bool TypeText(const std::string&, std::string& why) {
        why = "no text input in this host";
        return false;
    }

    // The text a node shows (its text label), if it has one.
    virtual std::optional<std::string> TextOf(engine::SceneObject& node) = 0;
    // The navigator's back stack by page type name, bottom first.
    virtual HostAnswer<std::vector<std::string>> BackStack() = 0;
    // A stored preference as text (floats in their shortest form); an empty value: absent.
    virtual HostAnswer<std::optional<std::string>> Preference(const std::string& key) = 0;
    virtual bool LogContains(const std::string& text) = 0;
    // The counts above; a host that cannot tell says why.
    virtual HostAnswer<SceneCounts> Counts() { return {std::nullopt, "no counts in this host"}; }
    // The drawn frames since the last call, which starts the next count; a host that cannot
    // time its frames says why.
    virtual HostAnswer<FrameTimeSummary> TakeFrameTimes() {
        return {std::nullopt, "no frame times in this host"};
    }
};

}  // namespace desktop
