/*
 * Drives the Minecraft plugin the way an app would, by method name through the Java bridge, and
 * checks what it does to a temporary folder tree. ApplyMod hands the copy to a worker thread, so a
 * test learns the result from the callback object: RecordingCallbacks stores each report under a
 * mutex and WaitFor blocks until enough have come. A test must wait for the report before it reads
 * the downloads folder or changes the source file. The kill tests use the plugin class directly in
 * a child process, then start it again on the same folders to see what is cleaned up.
 */
#include "desktop/plugin/plugin_minecraft.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/file_ops.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;
using engine::JavaArgs;
using engine::JavaObjectRef;
using engine::JavaValue;
namespace fs = std::filesystem;

// Generous: a worker that never reports fails the test instead of hanging it.
constexpr auto kGuard = 10s;

// Makes the parent folders first, because ofstream creates a file but no folders. The stream is a
// temporary, so it is flushed and closed when the statement ends, and the next step can read the
// file. An existing file is replaced.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A folder that does not exist gives an empty list, because the error_code overload yields the end
// iterator instead of throwing. The order of the names is unspecified, so callers that compare
// several names sort them first.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// A folder of its own for each test, removed with all its contents at the end, so tests can
// neither see each other's files nor leave any behind.
class TestFolder {
  public:
    TestFolder() {
        // mkdtemp overwrites the six X characters in place with a unique ending, so it needs a
        // writable string, and `root` can be set only after the call.
        std::string pattern = fs::temp_directory_path() / "modshelf-plugin-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root = pattern;
    }
    ~TestFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the test program.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    const fs::path& Path() const { return root; }

  private:
    fs::path root;
};

// Records the plugin's reports as the app's callback object would receive them.
class RecordingCallbacks {
  public:
    struct Report {
        std::string method;
        std::string message;
        // The thread that ran the callback, taken inside it, so a test can tell the worker's
        // reports from calls made on its own thread.
        std::thread::id thread;
    };

    // The handlers keep a pointer to this recorder, so it must outlive every report that can still
    // reach the proxy.
    JavaObjectRef MakeProxy(engine::JavaBridge& bridge) {
        // Runs on the reporting thread, hence the lock shared with WaitFor and Snapshot. The empty
        // JavaValue is the answer given back to the caller of the callback.
        const auto record = [this](std::string method, std::string message) {
            std::lock_guard lock(mutex);
            reports.push_back({std::move(method), std::move(message), std::this_thread::get_id()});
            changed.notify_all();
            return JavaValue{};
        };
        return bridge.ImplementInterface(
            PluginMinecraft::kCallbackInterface,
            {{"onSuccess",
              [record](const JavaArgs& args) {
                  // The name written, when the plugin gives it.
                  return record("onSuccess", args.empty() ? "" : std::get<std::string>(args[0]));
              }},
             {"onError", [record](const JavaArgs& args) {
                  return record("onError", std::get<std::string>(args.at(0)));
              }}});
    }

    // The reports once there are `count` of them; fails the test after the guard time.
    std::vector<Report> WaitFor(std::size_t count) {
        // `count` is the total since the recorder was made, not the number of new reports. On a
        // timeout the check fails but the test goes on with the shorter list, so callers assert
        // the size or use at(), which throws instead of reading past the end.
        std::unique_lock lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, kGuard, [&] { return reports.size() >= count; }))
            << "waited for " << count << " reports, got " << reports.size();
        return reports;
    }

    // Does not wait, so an empty result means something only once another event has shown that the
    // reports are over.
    std::vector<Report> Snapshot() {
        std::lock_guard lock(mutex);
        return reports;
    }

  private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Report> reports;
};

// Each test gets a plugin that is registered, initialised and connected to `callbacks`, above
// folders that do not exist yet. The order of the members matters: they are destroyed in reverse,
// so the bridge goes before the callbacks it calls and the folder it works in.
class PluginMinecraftTest : public ::testing::Test {
  protected:
    PluginMinecraftTest() {
        PluginMinecraftSettings settings;
        settings.gameDir = folder.Path() / "games" / "com.mojang";
        settings.downloadsDir = downloads;
        settings.installedApps = {"com.mojang.minecraftpe"};
        // The class must be registered before NewObject can find it by name. The returned pointer
        // lets tests read the settings directly, while `object` goes through the bridge as the app
        // does.
        plugin = RegisterPluginMinecraft(bridge, settings);
        object = bridge.NewObject(PluginMinecraft::kClassName);
        bridge.CallStatic(object, "Init", {Activity()});
        bridge.CallStatic(object, "SetCallbacks", {callbacks.MakeProxy(bridge)});
    }

    static JavaObjectRef Activity() { return engine::JavaObject::Instance("android.app.Activity"); }

    // Returns as soon as the bridge call does; the result comes later through the callbacks. The
    // third argument is the same for all tests.
    void ApplyMod(const fs::path& source, const std::string& saveName) {
        bridge.CallStatic(object, "ApplyMod",
                          {source.string(), saveName, std::string("com.modshelf.app.provider")});
    }

    // Declared first, so the bridge (and the plugin's worker, which logs) goes before it.
    engine::log::CapturingSink sink;
    TestFolder folder;
    // Built from `folder`, so it must be declared after it: members are initialised in the order
    // of their declaration.
    fs::path downloads = folder.Path() / "home" / "Downloads";
    fs::path addon = folder.Path() / "data" / "addons" / "dragons.mcaddon";
    RecordingCallbacks callbacks;
    engine::JavaBridge bridge;
    std::shared_ptr<PluginMinecraft> plugin;
    JavaObjectRef object;
};

TEST_F(PluginMinecraftTest, IsMcpeInstalledFollowsTheGameFolder) {
    EXPECT_FALSE(bridge.CallStaticBoolean(object, "IsMcpeInstalled"));
    fs::create_directories(plugin->Settings().gameDir);
    EXPECT_TRUE(bridge.CallStaticBoolean(object, "IsMcpeInstalled"));
    // The empty folder has to go first, because WriteFile could not open a file at a path that is
    // a folder.
    fs::remove(plugin->Settings().gameDir);
    WriteFile(plugin->Settings().gameDir, "a file is not the game's folder");
    EXPECT_FALSE(bridge.CallStaticBoolean(object, "IsMcpeInstalled"));
}

// The game version comes from the game's own settings file; anything but a plain dotted version
// there reads as "cannot tell", so the app asks the player.
TEST_F(PluginMinecraftTest, GetGameVersionReadsTheGamesSettingsFile) {
    const fs::path options = plugin->Settings().gameDir / "minecraftpe" / "options.txt";
    // Asks through the bridge each time, so every case shows what the file holds at that moment
    // and not an earlier answer.
    const auto version = [&] {
        return std::get<std::string>(bridge.CallStatic(object, "GetGameVersion"));
    };
    EXPECT_EQ(version(), "");  // no game folder
    struct Case {
        std::string file;
        std::string version;
    };
    // The key must begin its line, so the one with a leading x is ignored. Spaces and a carriage
    // return around the value are dropped: " 1.20.30 \r" gives "1.20.30". Forty digits are refused
    // although they contain no forbidden character, so length counts too.
    const std::vector<Case> cases{
        {"mp_username:Steve\nlast_played_version:1.21.20\ngame_language:en_US\n", "1.21.20"},
        {"last_played_version: 1.20.30 \r\n", "1.20.30"},
        {"game_language:en_US\n", ""},
        {"last_played_version:\n", ""},
        {"last_played_version:1.21; rm -rf /\n", ""},
        {"last_played_version:" + std::string(40, '1') + "\n", ""},
        {"xlast_played_version:1.21.0\n", ""},
    };
    for (const auto& c : cases) {
        WriteFile(options, c.file);
        EXPECT_EQ(version(), c.version) << c.file;
    }
}

TEST_F(PluginMinecraftTest, AnswersForTheConfiguredApps) {
    EXPECT_TRUE(bridge.CallStaticBoolean(object, "IsAppInstalled",
                                         {std::string("com.mojang.minecraftpe")}));
    EXPECT_FALSE(bridge.CallStaticBoolean(object, "IsAppInstalled", {std::string("com.other")}));
    // The effect that can be observed here is the log line, so that is what is checked.
    bridge.CallStatic(object, "OpenAppByName", {std::string("com.mojang.minecraftpe")});
    EXPECT_TRUE(
        sink.Has(engine::log::Level::Info, "PluginMinecraft: opening app com.mojang.minecraftpe"));
}

TEST_F(PluginMinecraftTest, ApplyModSavesUnderTheExactSaveNameOnItsOwnThread) {
    // The explicit length keeps what follows the zero byte, where a plain C string would end after
    // "bytes". The count of 21 is 20 characters plus the literal's closing zero. A copy that
    // treated the content as text would come out short.
    WriteFile(addon, std::string("PK\x03\x04 bytes\0 and more", 21));
    ApplyMod(addon, "Dragons .mcaddon");
    const auto reports = callbacks.WaitFor(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].method, "onSuccess");
    EXPECT_EQ(reports[0].message, "Dragons .mcaddon") << "the report names the file written";
    // The copy must not hold up the caller, so the report has to come from a thread other than
    // this one.
    EXPECT_NE(reports[0].thread, std::this_thread::get_id());
    // The missing downloads folder was made; only the finished file is in it.
    EXPECT_EQ(Entries(downloads), std::vector<std::string>{"Dragons .mcaddon"});
    EXPECT_EQ(ReadFile(downloads / "Dragons .mcaddon"), ReadFile(addon));
}

// With no save name the last part of the source path is used, here "dragons.mcaddon" from the
// addons folder.
TEST_F(PluginMinecraftTest, AnEmptySaveNameUsesTheFilesOwnName) {
    WriteFile(addon, "one");
    ApplyMod(addon, "");
    ASSERT_EQ(callbacks.WaitFor(1).at(0).method, "onSuccess");
    EXPECT_EQ(ReadFile(downloads / "dragons.mcaddon"), "one");
}

// A file already in Downloads under the save name is never replaced: the add-on goes beside it
// under the first free numbered name, and the report names the file written. A name that holds
// the same bytes already is reused.
TEST_F(PluginMinecraftTest, ATakenNameIsKeptAndTheAddOnIsSavedBesideIt) {
    struct Case {
        const char* name;
        // A name that ends in a slash stands for a folder; its bytes are not used.
        std::vector<std::pair<std::string, std::string>> before;  // name, bytes
        std::string saveName;
        std::string written;
        // Counts the entries of `before` as well as the add-on. With two names taken it is 3; when
        // the same bytes are already there nothing is added, so it is 1.
        std::size_t files;  // in the folder afterwards
    };
    const Case cases[] = {
        {"a free name", {}, "Dragons .mcaddon", "Dragons .mcaddon", 1},
        {"the user's file",
         {{"Dragons .mcaddon", "mine"}},
         "Dragons .mcaddon",
         "Dragons (1).mcaddon",
         2},
        {"two taken",
         {{"Dragons .mcaddon", "mine"}, {"Dragons (1).mcaddon", "also mine"}},
         "Dragons .mcaddon",
         "Dragons (2).mcaddon",
         3},
        {"the same bytes are reused",
         {{"Dragons .mcaddon", "add-on"}},
         "Dragons .mcaddon",
         "Dragons .mcaddon",
         1},
        {"the same bytes under a numbered name",
         {{"Dragons .mcaddon", "mine"}, {"Dragons (1).mcaddon", "add-on"}},
         "Dragons .mcaddon",
         "Dragons (1).mcaddon",
         2},
        {"a folder in the way", {{"Cars.mcpack/", ""}}, "Cars.mcpack", "Cars (1).mcpack", 2},
        {"no extension", {{"README", "mine"}}, "README", "README (1)", 2},
    };
    WriteFile(addon, "add-on");
    // The recorder is shared by all cases and never cleared, so each case waits for one report
    // more than the last and looks at the newest one.
    std::size_t reportsSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a downloads folder. The worker is idle by now, because the
        // previous case waited for its report.
        fs::remove_all(downloads);
        for (const auto& [name, bytes] : c.before) {
            if (name.back() == '/')
                fs::create_directories(downloads / name);
            else
                WriteFile(downloads / name, bytes);
        }
        ApplyMod(addon, c.saveName);
        const auto reports = callbacks.WaitFor(++reportsSoFar);
        ASSERT_EQ(reports.size(), reportsSoFar);
        EXPECT_EQ(reports.back().method, "onSuccess") << reports.back().message;
        EXPECT_EQ(reports.back().message, c.written);
        EXPECT_EQ(ReadFile(downloads / c.written), "add-on");
        // The files from before must keep their bytes, also when one of them is the file that was
        // reused.
        for (const auto& [name, bytes] : c.before) {
            if (name.back() != '/') {
                EXPECT_EQ(ReadFile(downloads / name), bytes) << name << " is kept as it was";
            }
        }
        EXPECT_EQ(Entries(downloads).size(), c.files) << "nothing else is left in the folder";
    }
}

// Names too long for the file system once the copy's temporary suffix is added are shortened
// before the extension, also when numbered, never inside a character.
TEST_F(PluginMinecraftTest, ALongSaveNameIsShortenedKeepingItsExtension) {
    WriteFile(addon, "add-on");
    const std::string dragon = "\xd0\x94";  // a two-byte letter
    std::string longName;
    // Adds two bytes at a time and stops at 250, which is 125 letters. With the 9 bytes of "
    // .mcaddon" the name has 259 bytes, more than the 255 that common Linux file systems allow.
    while (longName.size() < 250)
        longName += dragon;
    longName += " .mcaddon";
    ApplyMod(addon, longName);
    // The first copy must be finished before the source is rewritten, or the worker could read the
    // new bytes. The second add-on needs other bytes, because equal ones would reuse the first
    // name and no numbered name would appear.
    callbacks.WaitFor(1);
    WriteFile(addon, "another add-on");
    ApplyMod(addon, longName);
    const auto reports = callbacks.WaitFor(2);
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& report : reports) {
        ASSERT_EQ(report.method, "onSuccess") << report.message;
        EXPECT_LE(report.message.size(), engine::kMaxAtomicFileNameBytes);
        // ".mcaddon" has 8 bytes, so this compares the end of the name with the whole extension.
        EXPECT_EQ(report.message.substr(report.message.size() - 8), ".mcaddon");
        // Twenty bytes are ten whole two-byte letters, enough to show that the name was cut near
        // its end and not replaced.
        EXPECT_EQ(report.message.substr(0, 20), longName.substr(0, 20));
        EXPECT_TRUE(fs::exists(downloads / report.message));
    }
    EXPECT_NE(reports[1].message.find(" (1).mcaddon"), std::string::npos)
        << reports[0].message << "\n"
        << reports[1].message;
    EXPECT_EQ(engine::ShortenFileName(reports[0].message, 255), reports[0].message)
        << "whole characters only";
}

// The source is never written in this test. The failure arrives as a report with the path in it,
// not as an error from the ApplyMod call.
TEST_F(PluginMinecraftTest, AMissingSourceReportsAnError) {
    ApplyMod(addon, "Dragons .mcaddon");
    const auto reports = callbacks.WaitFor(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].method, "onError");
    EXPECT_EQ(reports[0].message, "no add-on file at " + addon.string());
    EXPECT_FALSE(fs::exists(downloads / "Dragons .mcaddon"));
}

TEST_F(PluginMinecraftTest, SaveNamesThatLeaveTheDownloadsFolderAreRefused) {
    WriteFile(addon, "bytes");
    // Another program may own a file at this path, so the test compares before and after instead
    // of demanding that there is none.
    const bool tmpHadX = fs::exists("/tmp/x");
    // Covers a step upwards, absolute paths, separators of both kinds and the two dot names. The
    // last name has a zero byte inside: 8 characters, the zero and ".txt" make 13, and a system
    // call that takes C strings would see just "x.mcpack".
    const std::vector<std::string> names = {"../x.mcpack",
                                            "/tmp/x",
                                            "a/b",
                                            "..",
                                            ".",
                                            "a\\b",
                                            (folder.Path() / "abs.mcpack").string(),
                                            std::string("x.mcpack\0.txt", 13)};
    for (const std::string& name : names)
        ApplyMod(addon, name);
    const auto reports = callbacks.WaitFor(names.size());
    ASSERT_EQ(reports.size(), names.size());
    // Reports come in the order of the calls, so report i belongs to name i.
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(reports[i].method, "onError") << names[i];
        EXPECT_NE(reports[i].message.find("would leave the downloads folder"), std::string::npos)
            << reports[i].message;
    }
    EXPECT_TRUE(Entries(downloads).empty());
    // The downloads folder is home/Downloads, so "../x.mcpack" would have landed here.
    EXPECT_FALSE(fs::exists(folder.Path() / "home" / "x.mcpack"));
    EXPECT_FALSE(fs::exists(folder.Path() / "abs.mcpack"));
    EXPECT_EQ(fs::exists("/tmp/x"), tmpHadX);
}

TEST_F(PluginMinecraftTest, AStaleLinkAtTheTemporaryNameIsNotWrittenThrough) {
    WriteFile(addon, "new bytes");
    // Lies outside the downloads folder and is the target of the link, so a write that followed
    // the link would change its text.
    const fs::path outside = folder.Path() / "outside.txt";
    WriteFile(outside, "keep me");
    fs::create_directories(downloads);
    fs::create_symlink(outside, downloads / ".Dragons .mcaddon.part");
    ApplyMod(addon, "Dragons .mcaddon");
    ASSERT_EQ(callbacks.WaitFor(1).at(0).method, "onSuccess");
    EXPECT_EQ(ReadFile(outside), "keep me");
    EXPECT_EQ(ReadFile(downloads / "Dragons .mcaddon"), "new bytes");
}

TEST_F(PluginMinecraftTest, OnlyTheLatestCallbackObjectHearsReports) {
    // Lives shorter than the plugin, which belongs to the fixture. Waiting for both reports below
    // means that none is still due when it is destroyed.
    RecordingCallbacks latest;
    bridge.CallStatic(object, "SetCallbacks", {latest.MakeProxy(bridge)});
    WriteFile(addon, "bytes");
    ApplyMod(addon, "Dragons .mcaddon");
    ApplyMod(folder.Path() / "missing.mcpack", "");
    const auto reports = latest.WaitFor(2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].method, "onSuccess");
    EXPECT_EQ(reports[1].method, "onError");
    // Checked after both reports have arrived elsewhere, so nothing can still be on its way to the
    // first object.
    EXPECT_TRUE(callbacks.Snapshot().empty());
}

TEST_F(PluginMinecraftTest, ACallbackObjectWithoutTheMethodIsLoggedNotFatal) {
    std::mutex mutex;
    std::condition_variable heard;
    bool errorHeard = false;
    // This callback object has no onSuccess, so the first copy's report fails inside the bridge.
    // The worker must log that and carry on, which the second report proves.
    bridge.CallStatic(object, "SetCallbacks",
                      {bridge.ImplementInterface(PluginMinecraft::kCallbackInterface,
                                                 {{"onError", [&](const JavaArgs&) {
                                                       std::lock_guard lock(mutex);
                                                       errorHeard = true;
                                                       heard.notify_all();
                                                       return JavaValue{};
                                                   }}})});
    WriteFile(addon, "bytes");
    ApplyMod(addon, "first.mcaddon");
    ApplyMod(folder.Path() / "missing.mcpack", "");
    // Reports come in order, so once the error is heard the success has been handled.
    std::unique_lock lock(mutex);
    ASSERT_TRUE(heard.wait_for(lock, kGuard, [&] { return errorHeard; }));
    EXPECT_TRUE(fs::exists(downloads / "first.mcaddon"));
    EXPECT_TRUE(
        sink.Contains("PluginMinecraft: callback failed: java.lang.AbstractMethodError: "
                      "com.mcpe.mcplugin.McPluginCallback.onSuccess(String) has no handler"));
}

// The process killed at a point of the copy into Downloads; the next start leaves neither a
// partial file nor a temporary one, and a copy that was renamed into place stays whole.
struct KillPoint {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    engine::FileStep before;  // the process dies as this step is about to run
    bool saved;               // whether the add-on is in Downloads afterwards
};
// GoogleTest finds this function by its name and prints the parameter with it; otherwise a failure
// would show the raw bytes of the struct.
void PrintTo(const KillPoint& c, std::ostream* os) {
    *os << c.name;
}

class PluginKillTest : public ::testing::TestWithParam<KillPoint> {};

TEST_P(PluginKillTest, TheNextStartLeavesNoPartOfAKilledCopy) {
    TestFolder folder;
    PluginMinecraftSettings settings;
    settings.gameDir = folder.Path() / "game";
    settings.downloadsDir = folder.Path() / "Downloads";
    const fs::path addon = folder.Path() / "addons" / "dragons.mcaddon";
    // 3 << 20 is 3145728 bytes, or 3 MiB.
    WriteFile(addon, std::string(3 << 20, 'd'));  // large enough to be seen part way
    // A file that is not the plugin's, there to show that the sweep removes only temporary files.
    WriteFile(settings.downloadsDir / "notes.txt", "the user's");

    // The block runs in a child process, so the kill does not end the test program, and what the
    // child leaves on disk can be read afterwards. SIGKILL cannot be caught and runs no
    // destructors, so no clean-up happens on the way out. The long sleep keeps the main thread
    // alive until the worker reaches the step; if it never does, the exit code 0 fails the test.
    EXPECT_EXIT(
        {
            PluginMinecraftSettings killing = settings;
            killing.saveFaults = [](engine::FileStep step, const fs::path&) {
                if (step == GetParam().before)
                    ::raise(SIGKILL);
                // Zero lets the step go ahead, so the copy runs normally up to the chosen point.
                return 0;
            };
            PluginMinecraft plugin(killing);
            plugin.Init({});
            plugin.ApplyMod(addon.string(), "Dragons .mcaddon", "provider");
            ::sleep(20);  // the worker kills the process
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    std::vector<std::string> left = Entries(settings.downloadsDir);
    // In byte order a dot comes before capitals and small letters, so the temporary file is at
    // index 0 and "notes.txt" at index 1.
    std::sort(left.begin(), left.end());
    if (!GetParam().saved) {
        ASSERT_EQ(left.size(), 2u) << "the killed copy left its temporary file";
        EXPECT_EQ(left[0].rfind(".Dragons .mcaddon.tmp-", 0), 0u) << left[0];
    }

    {
        // Uses the settings without the fault hook, so this start is not killed. Nothing is
        // applied: Init alone must bring about the clean-up.
        PluginMinecraft next(settings);
        next.Init({});
    }  // the worker finishes its start-up sweep before it is joined

    left = Entries(settings.downloadsDir);
    std::sort(left.begin(), left.end());
    if (GetParam().saved) {
        EXPECT_EQ(left, (std::vector<std::string>{"Dragons .mcaddon", "notes.txt"}));
        // Comparing all the bytes shows that the renamed file is complete, not just present.
        EXPECT_EQ(ReadFile(settings.downloadsDir / "Dragons .mcaddon"), ReadFile(addon));
    } else {
        EXPECT_EQ(left, std::vector<std::string>{"notes.txt"});
    }
}

// One test for each step at which the process can die. Renamed comes after the rename, so it is
// the one case where the add-on must be kept. The lambda at the end takes each test's name from
// its KillPoint.
INSTANTIATE_TEST_SUITE_P(
    , PluginKillTest,
    ::testing::Values(KillPoint{"BeforeTheCopy", engine::FileStep::Write, false},
                      KillPoint{"AfterTheBytes", engine::FileStep::Sync, false},
                      KillPoint{"BeforeTheRename", engine::FileStep::Rename, false},
                      KillPoint{"AfterTheRename", engine::FileStep::Renamed, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PluginMinecraftSettings, DefaultFolders) {
    TestFolder folder;
    const fs::path home = folder.Path();
    const fs::path config = home / ".config";
    const fs::path native = home / ".local/share/mcpelauncher/games/com.mojang";
    const fs::path flatpak =
        home / ".var/app/io.mrarm.mcpelauncher/data/mcpelauncher/games/com.mojang";

    // The three checks build on each other: with no folder the native path is the answer, with
    // just the Flatpak folder that one is, and once both exist the native one wins. The folders
    // must be made in this order.
    EXPECT_EQ(DefaultGameDir(home), native) << "neither exists: the game reads as missing";
    fs::create_directories(flatpak);
    EXPECT_EQ(DefaultGameDir(home), flatpak);
    fs::create_directories(native);
    EXPECT_EQ(DefaultGameDir(home), native);

    struct Case {
        const char* userDirs;  // nullptr: no user-dirs.dirs file
        fs::path expected;
    };
    // $HOME is replaced by the given home, escaped quotes are unescaped and a carriage return is
    // dropped. A value that is relative or holds other shell syntax falls back to home/Downloads.
    // When the key appears twice the last line counts, so the final case gives "b".
    const std::vector<Case> cases = {
        {nullptr, home / "Downloads"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n",
         home / "Téléchargements"},
        {"XDG_DOWNLOAD_DIR=\"/srv/shared downloads\"\n", "/srv/shared downloads"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/My \\\"Files\\\"\"\r\n", home / "My \"Files\""},
        // Shell that xdg-user-dirs never writes is not evaluated.
        {"XDG_DOWNLOAD_DIR=\"$(rm -rf ~)\"\n", home / "Downloads"},
        {"XDG_DOWNLOAD_DIR=relative\n", home / "Downloads"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/a\"\nXDG_DOWNLOAD_DIR=\"$HOME/b\"\n", home / "b"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's file, so that the case with nullptr really has none.
        // Removing a file that does not exist is not an error here.
        fs::remove(config / "user-dirs.dirs");
        if (c.userDirs)
            WriteFile(config / "user-dirs.dirs", c.userDirs);
        EXPECT_EQ(DefaultDownloadsDir(home, config), c.expected)
            << (c.userDirs ? c.userDirs : "(no file)");
    }
}

}  // namespace
}  // namespace desktop
