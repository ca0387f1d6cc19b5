#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class Target : public Component {
  public:
    int runs = 0;  // touched on the loop thread only
};

// Threads post through a component's poster while the loop runs frames and, halfway, destroys
// the component: every action runs on the loop thread, and none runs after the destruction.
TEST(ComponentPosterTest, PostsFromOtherThreadsRunOnTheLoopThreadAndStopWithTheComponent) {
    FrameLoop loop;
    ComponentRegistry registry;
    AssetStore assets{"."};
    Scene scene(loop, registry, assets);
    SceneObject& object = scene.Root().CreateChild("target");
    Target& target = object.AddComponent<Target>();
    const ComponentPoster poster = target.Poster();

    const auto loopThread = std::this_thread::get_id();
    std::atomic<int> wrongThread{0};
    std::atomic<int> ranAfterEnd{0};
    bool ended = false;  // loop thread only
    int runsAtEnd = 0;
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, poster] {
            while (!stop.load()) {
                poster.Post([&] {
                    if (std::this_thread::get_id() != loopThread)
                        ++wrongThread;
                    if (ended)
                        ++ranAfterEnd;
                    ++target.runs;
                });
                std::this_thread::yield();
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (target.runs < 200 && std::chrono::steady_clock::now() < deadline)
        loop.RunFrame();
    runsAtEnd = target.runs;
    object.DestroyImmediate();  // `target` is gone: posts in flight must not reach it
    ended = true;
    loop.RunFrames(20);
    stop = true;
    for (auto& thread : threads)
        thread.join();
    loop.RunFrames(2);
    EXPECT_GE(runsAtEnd, 200);
    EXPECT_EQ(wrongThread.load(), 0);
    EXPECT_EQ(ranAfterEnd.load(), 0);
}

}  // namespace
}  // namespace engine
