// DesktopApp: one run of the desktop program. Builds the platform services, the scene and its UI
// from the command line's options, then runs in a window or headless, with or without an
// automation script, and shuts down in a safe order. UI thread only (the thread that runs main).
#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/navigation/page_templates.h"
#include "desktop/app/desktop_options.h"
#include "desktop/app/desktop_registration.h"
#include "desktop/automation/frame_times.h"
#include "engine/di/dependency_container.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/draw/input_event.h"
#include "engine/ui/draw/sdl_input.h"

namespace engine {
class AssetStore;
class InstanceLock;
class PictureCache;
class Canvas;
class Scene;
class SceneObject;
class UiSystem;
class Window;
namespace log {
class CapturingSink;
}
}  // namespace engine

namespace desktop {

class DesktopAds;
class DesktopReview;
class DesktopServices;
struct Script;

// The process's exit codes.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,  // a script command failed, the main menu never showed, an asset failed...
    kExitUsage = 2,   // a bad command line or script, or no display for a window
};

class DesktopApp {
  public:
    // Where the start scene lies in the assets folder.
    static constexpr const char* kSceneFile = "scene.json";
    // The node whose showing ends a headless run without a script, and how long it may take;
    // it counts as shown once no loading page covers it.
    static constexpr const char* kMainMenuPath = "**/MainMenu";
    static constexpr const char* kLoadingPath = "**/Loading";
    static constexpr double kMainMenuTimeLimit = 60.0;

    // `out` gets reports (the asset check), `err` every failure message; `extra` registers
    // component types beyond the product's (test fixtures' demo components).
    DesktopApp(DesktopOptions options, std::ostream& out, std::ostream& err,
               ExtraComponents extra = {});
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs as the options ask and returns the process's exit code.
    int Run();

    // For tests and tools that look at the laid-out pages: Open starts the run as Run() does
    // (window, services, scene) and runs nothing; false, with `exitCode` set, when the start
    // fails. Step runs one frame. Top is the start scene's top node, Ui the scene's UI.
    bool Open(int& exitCode) { return Start(exitCode); }
    void Step() { Frame(); }
    engine::SceneObject* Top() const { return top; }
    engine::UiSystem* Ui() const { return ui.get(); }

  private:
    struct WindowClosed {};

    int CheckAssets();
    // Opens the window (windowed runs), makes the services, loads the scene; false with the
    // exit code set when it cannot.
    bool Start(int& exitCode);
    int RunScript(const Script& script);
    int RunUntilMainMenu();
    int RunWindowUntilClosed(bool screenshotAtMainMenu);
    // Stops the run: flushes the preferences (their failure is reported and fails the run).
    int Finish(int exitCode);
    // Detaches the ad and review overlays and destroys the UI, the scene, the frame and the
    // picture cache; the services stay. Once is enough; later calls find nothing left.
    void TearDownPages();

    void Frame();
    void PollWindow();
    void DrawSafeArea(engine::Canvas& canvas) const;
    // The last frame as the headless reference-size frame; a window's frame of another size is
    // drawn again at the reference size, so screenshots of both runs are alike.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& why);
    // Runs frames until the pictures on screen are decoded and faded in (a bounded wait), so a
    // screenshot shows them rather than their placeholders.
    void SettlePictures();
    bool MainMenuShown();

    DesktopOptions options;
    ExtraComponents extraComponents;
    std::ostream& out;
    std::ostream& err;
    // Declared first so it outlives every thread that logs (the plugin's worker).
    std::unique_ptr<engine::log::CapturingSink> capture;
    // Held from the start to the end of a run, past the last flush of the preferences: one
    // instance at a time writes the data folder.
    std::unique_ptr<engine::InstanceLock> instanceLock;
    std::unique_ptr<engine::Window> window;
    // Its post queue outlives the services: the plugin's worker posts its last reports there.
    engine::FrameLoop loop;
    std::unique_ptr<DesktopServices> services;
    // Decodes large pictures on its workers; goes before the services' texture cache it reads.
    std::unique_ptr<engine::PictureCache> pictures;
    // Outlives the scene, whose ad manager holds the networks; its drawing goes before the scene.
    std::unique_ptr<DesktopAds> ads;
    // Outlives the scene too; its sheet is drawn in the scene and goes before it.
    std::unique_ptr<DesktopReview> review;
    engine::DependencyContainer container;
    engine::ComponentRegistry registry;
    // The templates the page folders registered; the navigator is given them.
    PageTemplates pageTemplates;
    std::unique_ptr<engine::AssetStore> assets;
    std::unique_ptr<engine::Canvas> canvas;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::UiSystem> ui;
    // The start scene's top node: what script paths and the main-menu check start from.
    engine::SceneObject* top = nullptr;
    engine::SdlInput sdlInput;
    std::vector<engine::InputEvent> events;
    bool quitRequested = false;
    std::chrono::steady_clock::time_point lastFrame;
    FrameTimes frameTimes;
};

}  // namespace desktop
