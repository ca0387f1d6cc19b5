// AppScriptHost: the running app as an automation script sees it: synthetic taps, swipes and the
// back key through the UI input, frames, screenshots, and the state that conditions read (texts,
// the navigator's back stack, preferences, the log). UI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "desktop/automation/script_host.h"

namespace engine {
class CanvasScaler;
class FrameClock;
class PreferenceStore;
class UiInput;
namespace log {
class CapturingSink;
}
}  // namespace engine

namespace desktop {

class AppScriptHost : public ScriptHost {
  public:
    // How many pointer moves a swipe makes, one per frame.
    static constexpr int kSwipeSteps = 8;

    using FrameRunner = std::function<void()>;
    using ScreenshotSaver = std::function<bool(const std::filesystem::path&, std::string& why)>;

    // `root` is the node that script paths start from (its name is not part of them): the start
    // scene's top node. `runFrame` runs one whole frame of the app (window events included);
    // `saveScreenshot` writes the last drawn frame. `preferences` and `log` may be null: their
    // conditions then report that they cannot tell.
    AppScriptHost(engine::SceneObject& root, const engine::FrameClock& clock,
                  engine::UiInput& input, const engine::CanvasScaler& scaler, FrameRunner runFrame,
                  ScreenshotSaver saveScreenshot, engine::PreferenceStore* preferences,
                  const engine::log::CapturingSink* log);

    engine::SceneObject& Root() override;
    void RunFrame() override;
    double FrameStep() const override;
    double Now() const override;

    bool Tap(engine::SceneObject& node, std::string& why) override;
    bool Swipe(engine::SceneObject& node, float dx, float dy, std::string& why) override;
    void Back() override;
    bool TapLink(engine::SceneObject& node, int index, std::string& why) override;
    bool SaveScreenshot(const std::string& file, std::string& why) override;
    bool TypeText(const std::string& text, std::string& why) override;

    std::optional<std::string> TextOf(engine::SceneObject& node) override;
    HostAnswer<std::vector<std::string>> BackStack() override;
    HostAnswer<std::optional<std::string>> Preference(const std::string& key) override;
    bool LogContains(const std::string& text) override;
    HostAnswer<SceneCounts> Counts() override;
    HostAnswer<FrameTimeSummary> TakeFrameTimes() override;

    // Tells Counts how many routines and jobs run now; without it Counts cannot tell.
    void SetRoutineCounter(std::function<std::size_t()> counter) {
        routineCounter = std::move(counter);
    }
    // Gives TakeFrameTimes the drawn frames' times; without it TakeFrameTimes cannot tell.
    void SetFrameTimes(std::function<FrameTimeSummary()> take) { takeFrameTimes = std::move(take); }

  private:
    // The node's centre on screen, or false with the reason a person could not touch it.
    bool Centre(engine::SceneObject& node, float& x, float& y, std::string& why) const;
    // Whether (x, y) lies in the safe area; if not, false with the reason, naming `what`.
    bool InsideSafeArea(float x, float y, const char* what, std::string& why) const;

    engine::SceneObject& root;
    engine::UiInput& input;
    const engine::CanvasScaler& scaler;
    const engine::FrameClock& clock;
    FrameRunner runFrame;
    ScreenshotSaver saveScreenshot;
    engine::PreferenceStore* preferences;
    const engine::log::CapturingSink* log;
    std::function<std::size_t()> routineCounter;
    std::function<FrameTimeSummary()> takeFrameTimes;
};

}  // namespace desktop
