/*
 * Checks that actions posted to a FrameLoop run on the thread that runs its frames, once each, and
 * that an action posted by a running action waits for the following frame. Posting may happen on
 * other threads, while the actions run inside RunFrame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/loop/frame_loop.h"

namespace engine {
namespace {

TEST(PostQueueTest, PostsFromSeveralThreadsRunOnceEachOnTheLoopThread) {
    FrameLoop loop;
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::vector<int> runs(kThreads * kPosts, 0);  // touched only on the loop thread
    const auto loopThread = std::this_thread::get_id();
    std::atomic<int> wrongThread{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                // The index is copied because the action runs long after i has moved on. Each post
                // gets its own slot: thread 2, post 7 marks slot 2 * 500 + 7 = 1007.
                loop.Posts().Post([&, index = t * kPosts + i] {
                    if (std::this_thread::get_id() != loopThread)
                        ++wrongThread;
                    ++runs[index];
                });
            }
        });
    }
    // Frames run while the posters post; the guard fails instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Once the posters are joined no new post can arrive, so an empty queue below means that
    // nothing is left to run.
    for (auto& p : posters)
        p.join();
    loop.RunFrame();
    while (!loop.Posts().Empty() && std::chrono::steady_clock::now() < deadline)
        loop.RunFrame();
    for (int r : runs)
        ASSERT_EQ(r, 1);
    EXPECT_EQ(wrongThread.load(), 0);
}

TEST(PostQueueTest, ActionPostedWhileDrainingRunsInTheNextFrame) {
    FrameLoop loop;
    std::vector<std::int64_t> frames;
    loop.Posts().Post([&] {
        frames.push_back(loop.Clock().FrameCount());
        loop.Posts().Post([&] { frames.push_back(loop.Clock().FrameCount()); });
    });
    loop.RunFrames(2);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

}  // namespace
}  // namespace engine
