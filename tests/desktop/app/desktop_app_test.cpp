/*
 * Runs the whole desktop program in process, headless and on temporary folders, and checks its
 * exit code, its two output streams and the files it leaves. Each test builds options, mostly
 * through Headless, writes the scene, script or preferences it needs into a TempFolder, and calls
 * RunApp, which guards the run with a Watchdog. The demo assets are named by a relative path, so
 * the tests have to start in the folder that holds tests/.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/app/desktop_app.h"
#include "engine/storage/instance_lock.h"
#include "engine/storage/preference_store.h"
#include "tests/fixtures/demo_components/demo_registration.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Fails the whole test binary instead of letting a run that never ends hang CI.
class Watchdog {
  public:
    // The thread sleeps until the destructor sets finished or the limit passes. The predicate form
    // of wait_for returns the flag's value, so a spurious wakeup does not end the wait, and a
    // finish right at the limit still counts as in time.
    explicit Watchdog(std::chrono::seconds limit)
        : thread([this, limit] {
              std::unique_lock lock(mutex);
              if (!done.wait_for(lock, limit, [this] { return finished; })) {
                  std::fprintf(stderr, "desktop_app_test: a run did not end in time\n");
                  // Ending the process is the way out here, since a C++ thread stuck inside a run
                  // cannot be stopped from outside.
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            // The flag changes under the mutex so that the waiter cannot miss it between its check
            // and its sleep. The block lets go of the mutex before the join, because the waiter
            // needs it to return from wait_for and would otherwise block the join forever.
            std::lock_guard lock(mutex);
            finished = true;
        }
        done.notify_all();
        thread.join();
    }

  private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    // Declared last because members are initialized in this order: the thread starts in the
    // constructor and uses the mutex, the condition and the flag at once.
    std::thread thread;
};

// A folder that lives as long as the object. The process id keeps test binaries running side by
// side apart, but two live objects with the same name in one process would share, and wipe, one
// folder.
struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("modshelf_app_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    // Creates missing parent folders first, as an ofstream does not. The stream is a temporary
    // that closes at the end of its statement, so the text is written out before the path is
    // returned.
    fs::path Write(const std::string& file, const std::string& text) const {
        fs::create_directories((path / file).parent_path());
        std::ofstream(path / file) << text;
        return path / file;
    }
};

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

// The watchdog is declared first and so destroyed last, which puts the app's destructor under the
// 60 second limit too. The inner block ends the app before the streams are read, so whatever it
// writes while shutting down is part of the result.
RunResult RunApp(DesktopOptions options) {
    Watchdog watchdog(std::chrono::seconds(60));
    std::ostringstream out, err;
    RunResult result;
    {
        DesktopApp app(std::move(options), out, err, RegisterDemoComponents);
        result.code = app.Run();
    }
    result.out = out.str();
    result.err = err.str();
    return result;
}

// Places the data, downloads and game folders below the temporary folder, so a test does not use
// the ones of the person running it. The folder has to outlive the run.
DesktopOptions Headless(const TempFolder& folder, const fs::path& assets) {
    DesktopOptions options;
    options.display = DisplayMode::Headless;
    options.assetsDir = assets;
    options.dataDir = folder.path / "data";
    options.downloadsDir = folder.path / "downloads";
    options.gameDir = folder.path / "game";
    return options;
}

const fs::path kDemo = "tests/fixtures/demo";

TEST(DesktopApp, ScriptOutcomesGiveTheExitCodes) {
    struct Case {
        std::string name;
        std::string script;
        int code;
        std::string err;
    };
    const std::vector<Case> cases{
        {"passes", "tap **/tapButton\nexpect text **/tapStatus \"Taps: 1\"\n", kExitOk, ""},
        {"fails", "tap **/tapButton\n# the count is 1\nexpect text **/tapStatus \"Taps: 5\"\n",
         kExitFailed,
         "fails.script:3: expect text **/tapStatus \"Taps: 5\": not true (\"Taps: 1\")"},
        {"times_out", "until active **/nowhere 0.5\n", kExitFailed, "times_out.script:1: until"},
        {"unparsable", "frames 1\ntap\n", kExitUsage, "unparsable.script:2:"},
        {"unknown", "jump **/tapButton\n", kExitUsage, "unknown.script:1:"},
        // Once ran zero frames and passed whatever followed.
        {"waits_too_long",
         "tap **/tapButton\nwait 40000000\nexpect text **/tapStatus \"Taps: 5\"\n", kExitUsage,
         "waits_too_long.script:2: 'wait' waits at most 3600 seconds"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case keeps preferences stored by one run out of the next. The
        // script is named after the case because the messages begin with that file name.
        TempFolder folder(c.name);
        DesktopOptions options = Headless(folder, kDemo);
        options.script = folder.Write(c.name + ".script", c.script);
        RunResult run = RunApp(options);
        EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "") << c.name;
        } else {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << ": " << run.err;
        }
    }
    // A folder named as the script is not an empty script.
    TempFolder folder("folder_script");
    DesktopOptions options = Headless(folder, kDemo);
    options.script = folder.path;
    RunResult run = RunApp(options);
    EXPECT_EQ(run.code, kExitUsage) << run.err;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
}

TEST(DesktopApp, HeadlessRunStopsAtTheMainMenuWithItsScreenshot) {
    TempFolder folder("menu");
    DesktopOptions options = Headless(folder, kDemo);
    // Neither "new" nor "folder" exists yet, so the run has to create both to save the picture.
    options.screenshot = folder.path / "new" / "folder" / "menu.png";
    RunResult run = RunApp(options);
    EXPECT_EQ(run.code, kExitOk) << run.err;
    EXPECT_GT(fs::file_size(options.screenshot), 1000u);
    // The preference store is flushed on the way out, even with nothing in it.
    EXPECT_TRUE(fs::exists(folder.path / "data" / "preferences.json"));
}

// The main menu counts as shown only once nothing covers it: a main menu opened beneath the
// loading page, which stays, is not shown yet.
TEST(DesktopApp, HeadlessRunWithoutAMainMenuFailsAfterTheTimeLimit) {
    const char* scenes[] = {
        R"({"name": "Root", "children": [{"name": "Loading"}]})",
        R"({"name": "Root", "children": [{"name": "Pages", "children": [
              {"name": "MainMenu"}, {"name": "Loading"}]}]})",
    };
    for (const char* scene : scenes) {
        TempFolder folder("no_menu");
        folder.Write("assets/scene.json", scene);
        // The 60 s in the message must pass faster than real time in a headless run, since the
        // watchdog aborts after 60 real seconds.
        RunResult run = RunApp(Headless(folder, folder.path / "assets"));
        EXPECT_EQ(run.code, kExitFailed) << scene;
        EXPECT_NE(run.err.find("the main menu did not show within 60 s"), std::string::npos)
            << run.err;
    }
}

TEST(DesktopApp, StartFailuresAreReported) {
    TempFolder folder("broken");
    {
        RunResult run = RunApp(Headless(folder, folder.path / "no_assets"));
        EXPECT_EQ(run.code, kExitFailed);
        EXPECT_NE(run.err.find("cannot load the start scene"), std::string::npos) << run.err;
    }
    {
        // The scene file is found and is valid JSON this time; the start fails on its component
        // type, which the error has to name.
        folder.Write("assets/scene.json", R"({"name": "Root", "components": [{"type": "Nope"}]})");
        RunResult run = RunApp(Headless(folder, folder.path / "assets"));
        EXPECT_EQ(run.code, kExitFailed);
        EXPECT_NE(run.err.find("Nope"), std::string::npos) << run.err;
    }
}

TEST(DesktopApp, ScriptsSeeTheStoredPreferences) {
    TempFolder folder("prefs");
    {
        // The path has to match the data folder that Headless sets. 0.25 is exact in binary, so
        // the float reads back as the text "0.25" without rounding digits.
        engine::PreferenceStore seed(folder.path / "data" / "preferences.json");
        seed.SetString("locale", "ru");
        seed.SetFloat("soundLv", 0.25f);
        ASSERT_TRUE(seed.Flush());
    }
    DesktopOptions options = Headless(folder, kDemo);
    options.script = folder.Write("p.script",
                                  "expect pref locale \"ru\"\nexpect pref soundLv \"0.25\"\n"
                                  "expect log \"modshelf: started headless\"\n");
    RunResult run = RunApp(options);
    EXPECT_EQ(run.code, kExitOk) << run.err;
}

// While another instance holds the data folder, a start says so, fails and leaves the stored
// preferences alone (its flush would drop the first instance's choices); once the holder has let
// go, a start on the folder works.
TEST(DesktopApp, ASecondInstanceOnTheDataFolderIsRefused) {
    TempFolder folder("second");
    const fs::path file = folder.path / "data" / "preferences.json";
    {
        engine::PreferenceStore seed(file);
        seed.SetString("locale", "ru");
        ASSERT_TRUE(seed.Flush());
    }
    const std::string before = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The lock is held by this same process, so the test relies on a second acquire being refused
    // within one process as well as between two.
    auto held = engine::InstanceLock::TryAcquire(folder.path / "data");
    ASSERT_TRUE(held.lock) << held.error;

    RunResult refused = RunApp(Headless(folder, kDemo));
    EXPECT_EQ(refused.code, kExitFailed);
    // Compared whole, so a refused start may print nothing else to the error stream.
    EXPECT_EQ(refused.err, "modshelf is already running with the data folder " +
                               (folder.path / "data").string() + "\n");
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);

    held.lock.reset();
    RunResult after = RunApp(Headless(folder, kDemo));
    EXPECT_EQ(after.code, kExitOk) << after.err;
}

TEST(DesktopApp, CheckAssetsReportsEachFile) {
    TempFolder folder("check");
    {
        DesktopOptions options;
        options.checkAssets = kDemo;
        RunResult run = RunApp(options);
        EXPECT_EQ(run.code, kExitOk) << run.err;
        EXPECT_NE(run.out.find("ok      scene.json"), std::string::npos) << run.out;
    }
    {
        folder.Write("scene.json", R"({"name": "Root"})");
        folder.Write("pages/bad.json", R"({"name": "Mods", "components": [{"type": "Nope"}]})");
        DesktopOptions options;
        options.assetsDir = folder.path;
        // An optional that holds an empty path asks for the check of assetsDir; an optional left
        // unset asks for no check.
        options.checkAssets = fs::path();  // the assets folder
        RunResult run = RunApp(options);
        EXPECT_EQ(run.code, kExitFailed);
        EXPECT_NE(run.out.find("FAILED  pages/bad.json"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("Nope"), std::string::npos) << run.err;
        // One file loads and one fails, so the summary line counts 1 of 2.
        EXPECT_NE(run.out.find("1 of 2 files"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace desktop
