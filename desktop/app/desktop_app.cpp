#include "desktop/app/desktop_app.h"

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <thread>

#include "app/catalog/mod_descriptions_so.h"
#include "desktop/app/app_script_host.h"
#include "desktop/app/asset_checker.h"
#include "desktop/app/desktop_ads.h"
#include "desktop/app/desktop_registration.h"
#include "desktop/app/desktop_review.h"
#include "desktop/app/desktop_services.h"
#include "desktop/automation/node_path.h"
#include "desktop/automation/script.h"
#include "desktop/automation/script_runner.h"
#include "engine/log/log.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_template.h"
#include "engine/storage/instance_lock.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/window.h"
#include "engine/ui/picture_cache.h"
#include "engine/ui/ui_system.h"

namespace desktop {

namespace {

// The start scene's catalog asset (AppCore.modDescriptions).
constexpr const char* kCatalogAsset = "data/mods.json";

engine::FrameClock ClockFor(const DesktopOptions& options) {
    return engine::FrameClock(options.Headless() ? engine::ClockMode::Virtual
                                                 : engine::ClockMode::Real);
}

// The emulated notch and gesture bar: dark strips over the insets, drawn over the app.
constexpr engine::Color kSafeAreaShade{0, 0, 0, 160};

// Frames of a window are paced to at most 60 a second, in case the display does not wait for
// vertical sync (a virtual X server), so an idle window does not spin a core.
constexpr std::chrono::microseconds kMinFrameTime(16'667);

// SDL falls back to drivers that show nothing when there is no display; a window there would
// run unseen forever. They are used only when asked for by name (SDL_VIDEODRIVER).
bool WithoutDisplay(const char* driver) {
    if (driver == nullptr || std::getenv("SDL_VIDEODRIVER") != nullptr)
        return false;
    const std::string name = driver;
    return name == "offscreen" || name == "dummy";
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions runOptions, std::ostream& outStream, std::ostream& errStream,
                       ExtraComponents extra)
    : options(std::move(runOptions)),
      extraComponents(std::move(extra)),
      out(outStream),
      err(errStream),
      loop(ClockFor(options)) {}

DesktopApp::~DesktopApp() {
    // The members go in reverse order: UI, scene (its components' destruction steps still reach
    // every service), then the services (the Java bridge joins the plugin's worker while the frame
    // loop's queue it posts to still exists), the loop, the window, and last the log capture.
    TearDown();
}

void DesktopApp::TearDown() {
    if (ads)
        ads->Detach();
    if (review)
        review->Detach();
    ui.reset();
    scene.reset();
    canvas.reset();
    assets.reset();
    review.reset();
    ads.reset();
    pictures.reset();
    services.reset();
}

int DesktopApp::Run() {
    if (options.checkAssets)
        return CheckAssets();

    std::optional<Script> script;
    if (!options.script.empty()) {
        auto parse = LoadScript(options.script.string());
        if (!parse.script) {
            err << "modshelf: cannot run the script: " << parse.error << "\n";
            return kExitUsage;
        }
        script = std::move(parse.script);
        // Before anything logs, so `log "TEXT"` sees the start-up lines too.
        capture = std::make_unique<engine::log::CapturingSink>();
    }

    int code = kExitOk;
    if (!Start(code))
        return code;

    if (script) {
        code = RunScript(*script);
    } else if (options.Headless()) {
        code = RunUntilMainMenu();
    } else {
        code = RunWindowUntilClosed(!options.screenshot.empty());
    }
    return Finish(code);
}

int DesktopApp::CheckAssets() {
    std::filesystem::path folder = *options.checkAssets;
    if (folder.empty()) {
        engine::AppPathOverrides overrides;
        overrides.assetsDir = options.assetsDir;
        folder = engine::ResolveAppPaths(overrides, engine::CurrentPathEnvironment())
                     .packagedAssetsFolder;
    }
    const AssetCheckReport report = AssetChecker::Check(folder, extraComponents);
    for (const auto& entry : report.entries) {
        if (entry.ok) {
            out << "ok      " << entry.file << "\n";
        } else {
            out << "FAILED  " << entry.file << "\n";
            err << "modshelf: " << entry.file << ": " << entry.error << "\n";
        }
    }
    for (const auto& problem : report.problems)
        err << "modshelf: " << problem.Line() << "\n";
    out << report.entries.size() - report.FailureCount() << " of " << report.entries.size()
        << " files in " << folder.string() << " load; " << report.problems.size()
        << " catalog problems\n";
    return report.Passed() ? kExitOk : kExitFailed;
}

bool DesktopApp::Start(int& exitCode) {
    // Before anything reads or writes the data folder: a second instance would flush its own
    // preferences over the first one's.
    const std::filesystem::path dataFolder = ResolveDesktopPaths(options).appDataFolder;
    engine::InstanceLock::Attempt attempt = engine::InstanceLock::TryAcquire(dataFolder);
    if (attempt.heldElsewhere) {
        err << "modshelf is already running with the data folder " << dataFolder.string() << "\n";
        exitCode = kExitFailed;
        return false;
    }
    if (!attempt.lock) {
        // A folder that cannot be locked (read only, or a file system without locks) is not a
        // second instance; the run goes on and the flush reports what it cannot write.
        engine::log::Warning("modshelf: running without the instance lock: " + attempt.error);
    }
    instanceLock = std::move(attempt.lock);

    if (options.Headless()) {
        // No sound card is touched and no display is asked for.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        // A frame scaled to the window (just after a resize) is filtered, not pixelated.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window = engine::Window::TryCreate(
            "modshelf", options.windowSize.width, options.windowSize.height, engine::VSync::On,
            options.windowSizeGiven ? engine::WindowFit::Sized
                                    : engine::WindowFit::FullScreenOnPhone);
        std::string why = window ? "" : SDL_GetError();
        if (window && WithoutDisplay(SDL_GetCurrentVideoDriver())) {
            why = std::string("SDL found no display, only its '") + SDL_GetCurrentVideoDriver() +
                  "' video driver";
            window.reset();
        }
        if (!window) {
            err << "modshelf: cannot open a window: " << why
                << "\nNo display is available; run with --headless to run without one.\n";
            exitCode = kExitUsage;
            return false;
        }
    }

    // The catalog is the largest file the start scene reads: its records are built while the
    // services (string table, fonts) are set up, once its loader is registered.
    assets =
        std::make_unique<engine::AssetStore>(ResolveDesktopPaths(options).packagedAssetsFolder);
    RegisterDesktopComponents(registry, *assets, pageTemplates, extraComponents);
    assets->Prefetch<ModDescriptionsSO>(kCatalogAsset);
    services = std::make_unique<DesktopServices>(options, loop.Clock());
    // The screen is 540 units wide and as tall as its shape: a window's drawable, or headless
    // the shape --size gives (405x900 by default: 540 x 1200).
    canvas =
        window ? std::make_unique<engine::Canvas>(
                     engine::CanvasScaler::ReferenceFor(window->OutputSize()), window->OutputSize())
               : std::make_unique<engine::Canvas>(
                     engine::CanvasScaler::ReferenceFor(options.windowSize));
    // Pictures decoded ahead are the variants this frame draws.
    services->Textures().SetPrefetchScale(canvas->Mapping().scale);
    // The one place the text size enters: every label's size is scaled by the fonts.
    services->Fonts().SetTextScale(options.fontScale);
    if (window)
        sdlInput.SetMapping(canvas->Mapping(), window->PixelsPerUnit());

    services->BindInto(container);
    pictures = std::make_unique<engine::PictureCache>(
        services->Textures(), loop.Posts(), loop.Clock(),
        static_cast<std::size_t>(options.pictureBudgetMib) << 20);
    container.Bind<engine::PictureCache>(pictures.get());
    // The option was checked against the profile names when it was parsed.
    ads = std::make_unique<DesktopAds>(
        loop, engine::TryParseAdsProfile(options.adsProfile).value_or(engine::AdsProfile::Fill));
    ads->BindInto(container);
    review = std::make_unique<DesktopReview>(
        loop, engine::TryParseReviewStore(options.review).value_or(engine::ReviewStore::Present));
    review->BindInto(container);
    container.Bind<engine::FrameLoop>(&loop);
    container.Bind<PageTemplates>(&pageTemplates);
    scene = std::make_unique<engine::Scene>(loop, registry, *assets, &container);
    ui = std::make_unique<engine::UiSystem>(*scene, canvas.get());
    ui->Scaler().SetSafeAreaInsets(options.safeArea);
    services->FollowLayoutDirection([this](engine::LayoutDirection direction) {
        if (ui)
            ui->SetDirection(direction);
    });
    container.Bind<engine::UiInput>(&ui->Input());
    if (window) {
        // SDL starts with text input on; it runs only while a field has the focus, so that a
        // phone shows its keyboard then and an input method stays out of the way otherwise.
        sdlInput.SetTextInput(false, {});
        ui->Input().SetTextInputSwitch(
            [this](bool on, const engine::Rect& area) { sdlInput.SetTextInput(on, area); });
    }
    // The back key: the ad and the review sheet take it first, then the app's pages.
    container.Bind<engine::BackKeyRouter>(&ui->Input().BackKeys());
    container.Bind<engine::CanvasScaler>(&ui->Scaler());
    // The navigator pictures a page before a popup takes its place.
    container.Bind<engine::UiSystem>(ui.get());
    // After the UI's own drawing stage, so the emulated notch covers the app.
    // Both follow the UI: a frame in which nothing changed keeps the last picture on screen.
    loop.AddStage(engine::FramePhase::Draw, [this] {
        if (ui->FrameDrawn())
            DrawSafeArea(*canvas);
    });
    if (window) {
        loop.AddStage(engine::FramePhase::Present, [this] {
            if (window->TakeExposed() || ui->FrameDrawn())
                window->Present(*canvas);
        });
    }
    // Window events that are not the widgets' business (focus lost and regained, which the ad
    // networks pause on, resizes, quit) reach listeners of the bound UiInput's OtherEvents().
    try {
        // The UI exists before the scene is built, so that components can be given its input
        // and scaler; it reads the scene's root at each use, so loading may replace the root.
        // The game bridge makes its own object in this scene on first use.
        scene->Load(*assets->Load<engine::SceneTemplate>(kSceneFile));
        top = &scene->Root();
        ads->AttachTo(scene->Root(), ui->Scaler(), &ui->Input().BackKeys());
        review->AttachTo(scene->Root(), ui->Scaler(), &ui->Input().BackKeys());
        ui->Input().OtherEvents().Add(
            [this](const engine::InputEvent& e) { ads->OnWindowEvent(e); });
    } catch (const std::exception& e) {
        err << "modshelf: cannot load the start scene: " << e.what() << "\n";
        exitCode = kExitFailed;
        return false;
    }
    engine::log::Info("modshelf: started " +
                      std::string(options.Headless() ? "headless" : "in a window") +
                      " with the assets in " + assets->Root().string());
    return true;
}

int DesktopApp::RunScript(const Script& script) {
    AppScriptHost host(
        *top, loop.Clock(), ui->Input(), ui->Scaler(),
        [this] {
            Frame();
            if (quitRequested)
                throw WindowClosed{};
        },
        [this](const std::filesystem::path& file, std::string& why) {
            return SaveScreenshot(file, why);
        },
        &services->Preferences(), capture.get());
    host.SetRoutineCounter([this] { return loop.Routines().RunningCount(); });
    host.SetFrameTimes([this] { return frameTimes.Take(); });
    ScriptRunner runner(host);
    ScriptOutcome outcome;
    try {
        // The script starts on a drawn screen, as a person does.
        host.RunFrame();
        outcome = runner.Run(script);
    } catch (const WindowClosed&) {
        err << "modshelf: the window was closed before the script " << script.name << " ended\n";
        return kExitFailed;
    }
    if (!outcome.ok) {
        err << "modshelf: script failed: " << outcome.failure << "\n";
        return kExitFailed;
    }
    if (!options.screenshot.empty()) {
        std::string why;
        if (!host.SaveScreenshot(options.screenshot.string(), why)) {
            err << "modshelf: cannot save the screenshot: " << why << "\n";
            return kExitFailed;
        }
        return kExitOk;
    }
    // A window stays open for the person to go on, unless a screenshot was the point of the run.
    if (window)
        return RunWindowUntilClosed(false);
    return kExitOk;
}

int DesktopApp::RunUntilMainMenu() {
    do {
        Frame();
        if (MainMenuShown())
            break;
    } while (loop.Clock().Time() < kMainMenuTimeLimit);
    if (!MainMenuShown()) {
        err << "modshelf: the main menu did not show within " << kMainMenuTimeLimit
            << " s of frame time (no active node matches " << kMainMenuPath << ")\n";
        return kExitFailed;
    }
    if (!options.screenshot.empty()) {
        std::string why;
        if (!SaveScreenshot(options.screenshot, why)) {
            err << "modshelf: cannot save the screenshot: " << why << "\n";
            return kExitFailed;
        }
    }
    return kExitOk;
}

int DesktopApp::RunWindowUntilClosed(bool screenshotAtMainMenu) {
    while (!quitRequested) {
        Frame();
        if (screenshotAtMainMenu && MainMenuShown()) {
            screenshotAtMainMenu = false;
            std::string why;
            if (!SaveScreenshot(options.screenshot, why))
                err << "modshelf: cannot save the screenshot: " << why << "\n";
        }
    }
    return kExitOk;
}

int DesktopApp::Finish(int exitCode) {
    // The preferences are written while the app is torn down: the one waits on the disk, the
    // other on the processor. The instance lock is held until the file is in place.
    engine::PendingFlush flush = services->Preferences().StartFlush();
    TearDown();
    const engine::FileResult flushed = flush.Wait();
    if (!flushed) {
        err << "modshelf: the preferences were not saved: " << flushed.error << "\n";
        return exitCode == kExitOk ? kExitFailed : exitCode;
    }
    return exitCode;
}

void DesktopApp::Frame() {
    if (window) {
        // Pace first, so the frame clock's time is read right after the wait.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastFrame < kMinFrameTime)
            std::this_thread::sleep_for(kMinFrameTime - (now - lastFrame));
        lastFrame = std::chrono::steady_clock::now();
    }
    const double start = FrameTimes::ThreadCpuMs();
    if (window)
        PollWindow();
    loop.RunFrame();
    if (ui->FrameDrawn())
        frameTimes.Record(FrameTimes::ThreadCpuMs() - start);
}

void DesktopApp::PollWindow() {
    events.clear();
    sdlInput.Poll(events);
    for (const auto& e : events) {
        if (e.type == engine::InputEventType::Quit)
            quitRequested = true;
        if (e.type == engine::InputEventType::Resized) {
            // A window resized to another shape lays out a screen of that shape.
            const engine::PixelSize output = window->OutputSize();
            canvas->Resize(output, engine::CanvasScaler::ReferenceFor(output));
            services->Textures().SetPrefetchScale(canvas->Mapping().scale);
            sdlInput.SetMapping(canvas->Mapping(), window->PixelsPerUnit());
        }
        ui->Input().Push(e);
    }
}

void DesktopApp::DrawSafeArea(engine::Canvas& target) const {
    const engine::Insets in = ui->Scaler().SafeAreaInsets();
    const engine::Rect screen = ui->Scaler().ScreenRect();
    if (in.top > 0)
        target.FillRect({0, 0, screen.w, in.top}, kSafeAreaShade);
    if (in.bottom > 0)
        target.FillRect({0, screen.h - in.bottom, screen.w, in.bottom}, kSafeAreaShade);
    const float middle = screen.h - in.top - in.bottom;
    if (in.left > 0)
        target.FillRect({0, in.top, in.left, middle}, kSafeAreaShade);
    if (in.right > 0)
        target.FillRect({screen.w - in.right, in.top, in.right, middle}, kSafeAreaShade);
}

void DesktopApp::SettlePictures() {
    if (!pictures)
        return;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pictures->Busy() && std::chrono::steady_clock::now() < limit) {
        // The workers decode in real time while headless frames take virtual time.
        if (pictures->Pending() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame();
    }
}

bool DesktopApp::SaveScreenshot(const std::filesystem::path& file, std::string& why) {
    SettlePictures();
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    engine::Canvas* frame = canvas.get();
    std::unique_ptr<engine::Canvas> reference;
    const engine::Size size = canvas->ReferenceSize();
    const engine::PixelSize referencePixels{static_cast<int>(size.w), static_cast<int>(size.h)};
    if (canvas->OutputSize() != referencePixels) {
        reference = std::make_unique<engine::Canvas>(size);
        reference->BeginFrame(ui->Background());
        engine::UiSystem::DrawTree(scene->Root(), *reference, ui->Direction());
        DrawSafeArea(*reference);
        frame = reference.get();
    }
    if (!frame->SavePng(file)) {
        why = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool DesktopApp::MainMenuShown() {
    // The loading page opens the main menu beneath itself before it ends.
    return FindFirstActive(*top, kMainMenuPath) != nullptr &&
           FindFirstActive(*top, kLoadingPath) == nullptr;
}

}  // namespace desktop
