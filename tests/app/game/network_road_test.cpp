// The network road against a loopback HTTP server that each case starts and stops.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/game/minecraft_plugin.h"
#include "tests/app/game/game_world.h"
#include "tests/engine/storage/loopback_http_server.h"
#include "tests/engine/storage/timeout_guard.h"

namespace game_testing {
namespace {

using engine::log::Level;
using engine::testing::CannedAnswer;
using engine::testing::LoopbackHttpServer;
using namespace std::chrono_literals;

// The add-on is stored under this name, which is passed separately from the address and does not
// match its last part, "ships".
constexpr const char* kAddon = "9_Ships.mcpack";

// Listens to a bridge's two download events.
struct Events {
    // Both handlers capture this object's address and are not removed here, so an Events must stay
    // where it was built for as long as the bridge can still report.
    explicit Events(MinecraftPlugin& bridge) {
        bridge.OnDownloadCompleted.Add([this](bool status) { completed.push_back(status); });
        bridge.OnDownloadProgress.Add([this](float share) { progress.push_back(share); });
    }
    // Keeps each report in order, so comparing with {true} or {false} also proves that completion
    // was reported exactly once.
    std::vector<bool> completed;
    std::vector<float> progress;
};

// Runs frames until `done` holds; false after `limit` of real time (the transfer is real).
template <class Pred>
bool RunUntil(GameWorld& world, Pred done, std::chrono::seconds limit = 10s) {
    // The steady clock is not affected by changes to the system time, so the limit holds even if
    // the wall clock jumps.
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the time limit and before the first frame, so one that
    // already holds returns true without running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        world.loop.RunFrame();
    }
    return true;
}

// The good path from start to end: the bytes go to the add-on folder, the name goes to the
// preferences, and the plugin is called once.
TEST(NetworkRoadTest, ADownloadWritesTheFileStoresTheNameAndAppliesWithoutASaveName) {
    engine::testing::TimeoutGuard guard("download", 60s);
    LoopbackHttpServer server({{"/ships", CannedAnswer{200, "ship bytes"}}});
    GameWorld world;
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);
    Events events(*bridge);

    bridge->AddModFromNetwork(server.Url("/ships"), kAddon);
    ASSERT_TRUE(RunUntil(world, [&] { return !events.completed.empty(); }));
    EXPECT_EQ(events.completed, std::vector<bool>{true});
    EXPECT_EQ(engine::test::ReadFile(world.Copy(kAddon)), "ship bytes");
    EXPECT_EQ(world.preferences.GetString(MinecraftPlugin::kLastModNameKey), kAddon);
    // This road has no save name to pass on, so the plugin receives an empty one.
    EXPECT_EQ(world.plugin.ApplyMods(), std::vector<std::string>{world.ApplyModLine(kAddon, "")});
    // Each share is a fraction from 0 to 1. A quick transfer may report none, in which case the
    // loop has nothing to check.
    for (float share : events.progress) {
        EXPECT_GE(share, 0.0f);
        EXPECT_LE(share, 1.0f);
    }
}

TEST(NetworkRoadTest, FailedDownloadsWriteNothingAndCallNobody) {
    engine::testing::TimeoutGuard guard("failed downloads", 60s);
    // The error answers carry bodies on purpose: if a body were saved as an add-on, the file
    // checks below would find it.
    LoopbackHttpServer server({{"/gone", CannedAnswer{404, "<html>not here</html>"}},
                               {"/broken", CannedAnswer{500, "oops"}}});
    struct Case {
        std::string url;
        // An HTTP failure is logged as information, while an address of a refused kind is logged
        // as an error.
        Level level;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {server.Url("/gone"), Level::Info, "HTTP 404"},
        {server.Url("/broken"), Level::Info, "HTTP 500"},
        // A local file is never read on this road, whatever address it is given.
        {"file:///etc/hostname", Level::Error,
         "MinecraftPlugin: refused to download \"file:///etc/hostname\": only http and https "
         "addresses are used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        GameWorld world;
        MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);
        Events events(*bridge);
        bridge->AddModFromNetwork(c.url, kAddon);
        // A refused address also reports completion with false, so a listener waiting for the end
        // is not left hanging.
        ASSERT_TRUE(RunUntil(world, [&] { return !events.completed.empty(); }));
        EXPECT_EQ(events.completed, std::vector<bool>{false});
        EXPECT_TRUE(world.logs.Has(c.level, c.logged));
        EXPECT_FALSE(std::filesystem::exists(world.Copy(kAddon)));
        // The attempt may or may not have created the folder. Either is accepted as long as it
        // holds nothing, which rules out temporary files as well.
        EXPECT_TRUE(!std::filesystem::exists(world.paths.appDataFolder / "addons") ||
                    std::filesystem::is_empty(world.paths.appDataFolder / "addons"));
        EXPECT_FALSE(world.preferences.HasKey(MinecraftPlugin::kLastModNameKey));
        EXPECT_TRUE(world.plugin.ApplyMods().empty());
    }
}

TEST(NetworkRoadTest, AnAddonAlreadyPresentIsAppliedAtOnceWithoutDownloading) {
    engine::testing::TimeoutGuard guard("present add-on", 60s);
    LoopbackHttpServer server({{"/ships", CannedAnswer{200, "new ship bytes"}}});
    GameWorld world;
    // Planted before the call and with other bytes than the server offers, so the content shows
    // later which of the two was used.
    engine::test::WriteFile(world.Copy(kAddon), "old ship bytes");
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);
    Events events(*bridge);

    bridge->AddModFromNetwork(server.Url("/ships"), kAddon);
    // No frame has run since the call, so the present add-on is applied inside AddModFromNetwork
    // itself.
    EXPECT_EQ(world.plugin.ApplyMods(), std::vector<std::string>{world.ApplyModLine(kAddon, "")});
    // Gives a request started by mistake time to reach the server before the counters are read.
    world.loop.RunFrames(30);
    EXPECT_EQ(server.RequestsSeen(), 0);
    EXPECT_TRUE(events.completed.empty());
    EXPECT_TRUE(events.progress.empty());
    EXPECT_EQ(engine::test::ReadFile(world.Copy(kAddon)), "old ship bytes");
    // The name is stored after a successful download only; applying a file already present leaves
    // the preferences alone.
    EXPECT_FALSE(world.preferences.HasKey(MinecraftPlugin::kLastModNameKey));
}

TEST(NetworkRoadTest, DestroyingTheBridgeMidDownloadReleasesTheRequestAndReportsNothing) {
    engine::testing::TimeoutGuard guard("stopped download", 60s);
    LoopbackHttpServer server({{"/stall", CannedAnswer{200, "", "", true}}});
    GameWorld world;
    MinecraftPlugin* bridge = MinecraftPlugin::Instance(world.scene);
    Events events(*bridge);
    bridge->AddModFromNetwork(server.Url("/stall"), kAddon);
    // Waits until the server has seen the request, so the bridge is destroyed during a transfer
    // and not before it began.
    ASSERT_TRUE(RunUntil(world, [&] { return server.RequestsSeen() == 1; }));
    world.loop.RunFrames(20);  // the routine keeps polling and reporting progress
    EXPECT_FALSE(events.progress.empty());
    EXPECT_TRUE(events.completed.empty());

    // The bridge pointer is invalid from here on. The extra frames that follow would expose a
    // routine that kept running and wrote the file or called the plugin.
    bridge->Object().DestroyImmediate();  // stops the routine, whose request is released
    world.loop.RunFrames(20);
    EXPECT_FALSE(std::filesystem::exists(world.Copy(kAddon)));
    EXPECT_TRUE(world.plugin.ApplyMods().empty());
}

}  // namespace
}  // namespace game_testing
