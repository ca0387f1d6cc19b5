/*
 * Drives the bridge between the game and the Java add-on plugin through its life in a scene, its
 * two ways of installing a packaged add-on, its refusals and its callbacks. Each test builds its
 * own GameWorld, arranges packaged add-ons or files in it, and then asks MinecraftPlugin::Instance
 * for the bridge. The outcome is read from three places: the recorded plugin calls, the log lines
 * and the files on disk. Arrangement comes before Instance wherever the first start of the bridge
 * matters, since making the bridge already cleans the add-on folder and calls the plugin's Init.
 */
#include "app/game/minecraft_plugin.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/game/game_world.h"
#include "tests/engine/storage/timeout_guard.h"

namespace game_testing {
namespace {

using engine::log::Level;
using Calls = std::vector<std::string>;
using namespace std::chrono_literals;

// The file name and the save name differ, so swapping the two arguments would show up in the
// expected ApplyMod line.
constexpr const char* kAddon = "4_Dragons.mcaddon";
constexpr const char* kSaveName = "Dragons .mcaddon";

// Every file under `root`, as paths relative to it, sorted.
std::vector<std::string> FilesUnder(const std::filesystem::path& root) {
    std::vector<std::string> files;
    // The directory iterator throws on a path that does not exist, so a folder that was never
    // created is answered with an empty list.
    if (!std::filesystem::exists(root))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (!entry.is_directory())
            files.push_back(std::filesystem::relative(entry.path(), root).string());
    // Directory iteration has no fixed order; without the sort, comparing two listings could fail
    // although the files are the same.
    std::sort(files.begin(), files.end());
    return files;
}

// The bridge is made on the first request and handed back on later ones. The counters below would
// reveal a second plugin object or a repeated Init.
TEST(MinecraftPluginTest, FirstInstanceMakesTheBridgeAndInitialisesThePluginOnce) {
    engine::testing::TimeoutGuard guard("first instance", 30s);
    GameWorld world;
    MinecraftPlugin* first = MinecraftPlugin::Instance(world.scene);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MinecraftPlugin::Instance(world.scene), first);
    EXPECT_EQ(MinecraftPlugin::Instance(world.scene), first);

    // The bridge lives as a component on a named scene object, so it can be found through the
    // scene as well as through Instance.
    engine::SceneObject* holder = world.scene.Find(MinecraftPlugin::kObjectName);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<MinecraftPlugin>(), first);
    EXPECT_EQ(world.plugin.constructed, 1);
    // Three Instance calls have been made by now, yet the record holds a single entry.
    EXPECT_EQ(world.plugin.calls, Calls{"Init(object)"});
    EXPECT_EQ(world.plugin.initActivity, world.bridge.HostActivity());
    ASSERT_NE(first->PluginObject(), nullptr);
    EXPECT_EQ(first->PluginObject()->ClassName(), MinecraftPlugin::kPluginClass);
    EXPECT_EQ(first->PersistPath(), world.paths.appDataFolder.string());
    // This path ends with a slash, so a file name can be appended to it directly; PersistPath on
    // the line before has none.
    EXPECT_EQ(first->AddonsPath(), world.paths.appDataFolder.string() + "/addons/");
}

// A copy killed before its rename left a temporary file in the add-on folder; the next start's
// bridge removes it and keeps the copies that were finished.
TEST(MinecraftPluginTest, TheBridgeRemovesTheTemporaryFilesOfAKilledCopy) {
    // Produces a process id that has just stopped belonging to a running process, for use in the
    // name of a leftover temporary file.
    pid_t gone = ::fork();
    // _Exit ends the child without running exit handlers or flushing inherited stream buffers, so
    // the child adds nothing to the test's output.
    if (gone == 0)
        std::_Exit(0);
    // A failed fork returns -1, and waitpid(-1) would wait for any child at all, so the test stops
    // here. The wait itself matters too: an unreaped child keeps its process id in use.
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    GameWorld world;
    const auto addons = world.paths.appDataFolder / "addons";
    // Both files are planted before Instance is called, because the cleanup happens while the
    // bridge is being made.
    engine::test::WriteFile(addons / "4_Dragons.mcaddon", "finished");
    // With a process id of 4321 the name is ".4_Dragons.mcaddon.tmp-4321-3": a leading dot, the
    // add-on name, the id of the copying process and a number.
    engine::test::WriteFile(addons / (".4_Dragons.mcaddon.tmp-" + std::to_string(gone) + "-3"),
                            "part");
    ASSERT_NE(MinecraftPlugin::Instance(world.scene), nullptr);
    EXPECT_EQ(FilesUnder(addons), std::vector<std::string>{"4_Dragons.mcaddon"});
    EXPECT_EQ(engine::test::ReadFile(addons / "4_Dragons.mcaddon"), "finished");
}

// After destruction Instance answers null instead of quietly building a replacement, so callers
// have to be ready for a null bridge late in a scene's life.
TEST(MinecraftPluginTest, NoNewBridgeIsMadeOnceTheBridgeWasDestroyed) {
    GameWorld world;
    MinecraftPlugin::Instance(world.scene)->Object().DestroyImmediate();
    EXPECT_EQ(MinecraftPlugin::Instance(world.scene), nullptr);
    EXPECT_EQ(world.scene.Find(MinecraftPlugin::kObjectName), nullptr);
    // The count stays at the one object from the first Instance call; asking again after the
    // destruction did not construct another.
    EXPECT_EQ(world.plugin.constructed, 1);
}

// The record of a bridge being made or destroyed belongs to one scene. Two worlds live side by
// side here so that state shared between them would show.
TEST(MinecraftPluginTest, EachSceneMakesAndLosesItsOwnBridge) {
    GameWorld world;
    GameWorld other;
    MinecraftPlugin* first = MinecraftPlugin::Instance(world.scene);
    MinecraftPlugin* second = MinecraftPlugin::Instance(other.scene);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(&second->OwnerScene(), &other.scene);

    // The pointer in first dangles from here on, so the checks below go through the scenes again.
    first->Object().DestroyImmediate();
    EXPECT_EQ(MinecraftPlugin::Instance(world.scene), nullptr);
    EXPECT_EQ(MinecraftPlugin::Instance(other.scene), second);
    // This scene is created after a bridge has been destroyed elsewhere, which shows that the
    // destruction is not remembered for the whole process.
    GameWorld fresh;
    EXPECT_NE(MinecraftPlugin::Instance(fresh.scene), nullptr) << "a new scene makes its own";
}

// Without the plugin class the bridge itself still exists, but its plugin object is null. Each
// later call has to cope with that and log its own error.
TEST(MinecraftPluginTest, AMissingPluginClassIsLoggedAndEveryPluginCallFailsLoggedInTurn) {
    engine::testing::TimeoutGuard guard("missing plugin", 30s);
    GameWorld world(PluginClass::Missing);
    world.Ship(kAddon, "dragons");
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->PluginObject(), nullptr);
    EXPECT_TRUE(world.logs.Has(
        Level::Error, "java.lang.ClassNotFoundException: com.mcpe.mcplugin.PluginMinecraft"));
    // Drops the class-not-found line, which also begins with "java.lang." and would raise the
    // count below from 3 to 4.
    world.logs.Clear();

    // The failed check is told apart from "not installed", so the install button can stop
    // instead of claiming that the game is missing.
    EXPECT_EQ(bridge->TryCheckMcpeInstalled(), std::nullopt);
    // The plain check has no third answer, so a check that failed reads as false here, while the
    // Try variant above returns nullopt.
    EXPECT_FALSE(bridge->CheckMcpeInstalled());
    // Copied, but the plugin was not reached: no report will come, and the caller is told.
    EXPECT_FALSE(bridge->AddModFromAppManually(kAddon, kSaveName));
    // Both "IsMcpeInstalled" calls and "ApplyMod" fail on the missing object, logged as Java
    // words it.
    int errors = 0;
    // rfind with position 0 can match only at the start of the text, so this counts the error
    // lines that begin with the Java prefix. The boolean adds 0 or 1 per line.
    for (const auto& line : world.logs.Lines())
        errors += line.level == Level::Error && line.text.rfind("java.lang.", 0) == 0;
    EXPECT_EQ(errors, 3);
    // The copy is made before the plugin is called, so the file is in place although the install
    // returned false.
    EXPECT_EQ(engine::test::ReadFile(world.Copy(kAddon)), "dragons");
}

// An exception from Init is logged but does not discard the Java object, and later calls still
// reach it.
TEST(MinecraftPluginTest, AFailedInitIsLoggedAndTheObjectIsKept) {
    GameWorld world;
    world.plugin.failInit = true;
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);
    EXPECT_TRUE(world.logs.Has(Level::Error, "java.lang.IllegalStateException: no activity"));
    ASSERT_NE(bridge->PluginObject(), nullptr);
    EXPECT_TRUE(bridge->CheckMcpeInstalled());
    // Changing the answer between two checks shows that the bridge asks the plugin each time and
    // caches nothing.
    world.plugin.mcpeInstalled = false;
    EXPECT_FALSE(bridge->CheckMcpeInstalled());
    // Comparing an optional with false succeeds only if it holds false. An empty optional would
    // not be equal, so this also proves that the check got through.
    EXPECT_EQ(bridge->TryCheckMcpeInstalled(), false);
    EXPECT_TRUE(bridge->CheckAppInstalled("com.mojang.minecraftpe"));
    bridge->OpenApp("com.mojang.minecraftpe");
    // The three IsMcpeInstalled entries come from two plain checks and one Try check, each of
    // which makes exactly one plugin call.
    EXPECT_EQ(
        world.plugin.calls,
        (Calls{"Init(object)", "IsMcpeInstalled()", "IsMcpeInstalled()", "IsMcpeInstalled()",
               "IsAppInstalled(com.mojang.minecraftpe)", "OpenAppByName(com.mojang.minecraftpe)"}));
}

TEST(MinecraftPluginTest, ManualInstallCopiesIntoANewFolderAndAppliesWithPathSaveNameAuthority) {
    engine::testing::TimeoutGuard guard("manual install", 30s);
    GameWorld world;
    world.Ship(kAddon, "first dragons");
    // The add-on folder must not exist yet, otherwise the test would not show that the install
    // creates it.
    ASSERT_FALSE(std::filesystem::exists(world.paths.appDataFolder / "addons"));
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);

    EXPECT_TRUE(bridge->AddModFromAppManually(kAddon, kSaveName));
    EXPECT_EQ(engine::test::ReadFile(world.Copy(kAddon)), "first dragons");
    // The plugin receives the path of the copy together with the separate save name; the copy
    // itself keeps the add-on's own name.
    EXPECT_EQ(world.plugin.ApplyMods(), Calls{world.ApplyModLine(kAddon, kSaveName)});

    // A second install replaces the copy and does not fail because the file exists.
    world.Ship(kAddon, "second dragons, longer than the first");
    bridge->AddModFromAppManually(kAddon, kSaveName);
    EXPECT_EQ(engine::test::ReadFile(world.Copy(kAddon)), "second dragons, longer than the first");
    // Replacing an existing copy still counts as an install, so the plugin is asked a second time.
    EXPECT_EQ(world.plugin.ApplyMods().size(), 2u);
    // One file remains after two installs: the second copy took the place of the first, and no
    // temporary file or file under the save name appeared.
    EXPECT_EQ(FilesUnder(world.paths.appDataFolder / "addons"), std::vector<std::string>{kAddon});
    for (const auto& line : world.logs.Lines())
        EXPECT_NE(line.level, Level::Error) << line.text;
}

TEST(MinecraftPluginTest, AutomaticInstallOpensTheCopyAndCallsNoPlugin) {
    engine::testing::TimeoutGuard guard("automatic install", 30s);
    GameWorld world;
    const std::string name = "7_Big Cars #1.mcaddon";  // a space and '#' stay part of the name
    world.Ship(name, "cars");
    EXPECT_TRUE(MinecraftPlugin::Instance(world.scene)->AddModFromApp(name));
    EXPECT_EQ(engine::test::ReadFile(world.Copy(name)), "cars");
    // The opener must get the whole path as one argument. Splitting at the two spaces in "7_Big
    // Cars #1.mcaddon" would give argc=3.
    EXPECT_EQ(world.Opened(), "argc=1\n[" + world.Copy(name).string() + "]\n");
    // Only the Init from making the bridge is recorded, so opening the copy goes past the plugin
    // altogether.
    EXPECT_EQ(world.plugin.calls, Calls{"Init(object)"});
}

// The two install entry points, which the test below runs through the same table of failures.
enum class Road { Manual, Automatic };

TEST(MinecraftPluginTest, AFailedCopyIsLoggedAndNeitherCallsThePluginNorOpens) {
    engine::testing::TimeoutGuard guard("failed copies", 60s);
    // One failing install. The arrange step runs on a fresh world before its bridge exists, and
    // saveName is used on the manual road only.
    struct Case {
        const char* name;
        std::function<void(GameWorld&)> arrange;
        std::string modName;
        std::string saveName;
        std::string expectedError;  // a part of the error line
    };
    // Seven cases on two roads give fourteen separate worlds. Where a case ships the add-on
    // although its name is bad, the source is present and the refusal must come from the name.
    const std::vector<Case> cases = {
        {"add-on folder blocked by a file",
         [](GameWorld& w) {
             w.Ship(kAddon, "dragons");
             // A regular file takes the place of the folder, so creating the directory fails even
             // though the packaged add-on is readable.
             engine::test::WriteFile(w.paths.appDataFolder / "addons", "not a folder");
         },
         kAddon, kSaveName, "cannot create the add-on folder"},
        {"packaged add-on missing", [](GameWorld&) {}, kAddon, kSaveName,
         "cannot read the packaged add-on"},
        {"name climbing out", [](GameWorld& w) { w.Ship(kAddon, "dragons"); },
         "../assets/addons/" + std::string(kAddon), kSaveName, "refused the add-on name"},
        {"absolute name", [](GameWorld& w) { w.Ship(kAddon, "dragons"); },
         "/etc/" + std::string(kAddon), kSaveName, "refused the add-on name"},
        {"parent folder name", [](GameWorld&) {}, "..", kSaveName, "refused the add-on name"},
        {"empty name", [](GameWorld&) {}, "", kSaveName, "refused the add-on name"},
        {"backslash name", [](GameWorld& w) { w.Ship(kAddon, "dragons"); }, "a\\b.mcaddon",
         kSaveName, "refused the add-on name"},
    };
    for (Road road : {Road::Manual, Road::Automatic}) {
        for (const Case& c : cases) {
            // Names the case and the road in a failure message, since the checks are shared by all
            // combinations.
            SCOPED_TRACE(std::string(c.name) + (road == Road::Manual ? " (manual)" : " (auto)"));
            GameWorld world;
            c.arrange(world);
            // Taken after the arrangement but before the bridge is made, so files written by
            // either the bridge's start or the failed install would show as a difference.
            const auto filesBefore = FilesUnder(world.folder.Path());
            MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);
            // Leaves only lines from the install itself, so an error logged while the bridge was
            // made cannot satisfy the search below.
            world.logs.Clear();
            // Either road reports that it did not get through, so the page can say so.
            if (road == Road::Manual)
                EXPECT_FALSE(bridge->AddModFromAppManually(c.modName, c.saveName));
            else
                EXPECT_FALSE(bridge->AddModFromApp(c.modName));
            bool logged = false;
            for (const auto& line : world.logs.Lines())
                logged |= line.level == Level::Error &&
                          line.text.find(c.expectedError) != std::string::npos;
            EXPECT_TRUE(logged);
            EXPECT_EQ(world.plugin.calls, Calls{"Init(object)"});
            EXPECT_EQ(FilesUnder(world.folder.Path()), filesBefore) << "nothing is written";
            // A launch may still be under way when the install call returns. Waiting for the
            // launcher to go idle keeps the next check from passing merely because it looked too
            // early.
            EXPECT_TRUE(world.opener.Launcher().WaitUntilIdle(10s));
            EXPECT_FALSE(std::filesystem::exists(world.openRecord));
        }
    }
}

TEST(MinecraftPluginTest, SaveNamesThatLeaveTheirFolderAreRefusedBeforeAnythingIsWritten) {
    engine::testing::TimeoutGuard guard("save names", 30s);
    // Covers relative, absolute and nested paths, the two dot names and a backslash. The last is
    // refused although Linux allows it in a file name.
    for (const std::string saveName : {"../Dragons .mcaddon", "/tmp/Dragons .mcaddon",
                                       "sub/Dragons .mcaddon", "..", ".", "a\\b"}) {
        SCOPED_TRACE(saveName);
        GameWorld world;
        world.Ship(kAddon, "dragons");
        MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);
        EXPECT_FALSE(bridge->AddModFromAppManually(kAddon, saveName));
        // The lower-level call checks the save name itself, so it cannot be used to get around the
        // check in the install method.
        EXPECT_FALSE(bridge->CallAddModNative(kAddon, saveName));
        // Two matching lines are expected, one from each of the two calls above.
        EXPECT_EQ(world.logs.Count(Level::Error, "MinecraftPlugin: refused the save name \"" +
                                                     saveName + "\": it is not a plain file name"),
                  2);
        // The save name is checked before the copy starts; otherwise the folder would exist by
        // now.
        EXPECT_FALSE(std::filesystem::exists(world.paths.appDataFolder / "addons"));
        EXPECT_EQ(world.plugin.calls, Calls{"Init(object)"});
    }
}

TEST(MinecraftPluginTest, AFailedCopyLeavesTheEarlierCopyWhole) {
    engine::testing::TimeoutGuard guard("earlier copy", 30s);
    GameWorld world;
    world.Ship(kAddon, "earlier dragons");
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);
    bridge->AddModFromAppManually(kAddon, kSaveName);
    // Removing the packaged source makes the second install fail while a good copy from the first
    // is already in place.
    std::filesystem::remove(world.paths.packagedAssetsFolder / "addons" / kAddon);
    bridge->AddModFromAppManually(kAddon, kSaveName);
    EXPECT_EQ(engine::test::ReadFile(world.Copy(kAddon)), "earlier dragons");
    // Only the first install reached the plugin; the failed one did not apply the older copy in
    // its stead.
    EXPECT_EQ(world.plugin.ApplyMods().size(), 1u);
    EXPECT_EQ(FilesUnder(world.paths.appDataFolder / "addons"), std::vector<std::string>{kAddon})
        << "no temporary file is left behind";
}

TEST(MinecraftPluginTest, TheLatestCallbackObjectReachesTheLatestHandlers) {
    GameWorld world;
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);
    std::vector<std::string> heard;
    // The handlers refer to the local list, so they may run only while this test function is
    // active.
    bridge->SetCallbacks([&](const std::string& as) { heard.push_back("first ok " + as); },
                         [&](const std::string& e) { heard.push_back("first error " + e); });
    // Holds on to the first callback object so it can be compared with the one passed by the
    // second SetCallbacks.
    const engine::JavaObjectRef first = world.plugin.callbacks;
    bridge->SetCallbacks([&](const std::string& as) { heard.push_back("second ok " + as); },
                         [&](const std::string& e) { heard.push_back("second error " + e); });
    ASSERT_NE(world.plugin.callbacks, first);
    EXPECT_EQ(world.plugin.callbacks->ClassName(), "com.mcpe.mcplugin.McPluginCallback");

    // "onSuccess" with or without the name of the file written; anything else reads as none.
    world.plugin.callbacks->Invoke("onSuccess");
    world.plugin.callbacks->Invoke("onSuccess", {std::string("Dragons (1).mcaddon")});
    // A boolean is not a file name, so the success handler hears an empty string and the entry is
    // "second ok " with nothing after it.
    world.plugin.callbacks->Invoke("onSuccess", {true});
    world.plugin.callbacks->Invoke("onError", {std::string("disk full")});
    // No entry begins with "first", so the earlier handlers were replaced rather than added to.
    EXPECT_EQ(heard, (std::vector<std::string>{"second ok ", "second ok Dragons (1).mcaddon",
                                               "second ok ", "second error disk full"}));
    EXPECT_EQ(world.plugin.calls,
              (Calls{"Init(object)", "SetCallbacks(object)", "SetCallbacks(object)"}));
}

}  // namespace
}  // namespace game_testing
