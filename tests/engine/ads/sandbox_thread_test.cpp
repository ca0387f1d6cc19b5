#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/ads/recording_ad_presenter.h"
#include "engine/ads/sandbox_admob.h"
#include "engine/loop/frame_loop.h"

namespace engine {
namespace {

// The window's focus changes and SDK-side posts may come from another thread; they reach the UI
// thread only through the post queue.
TEST(SandboxThreadTest, AppStateAndExecuteInUpdateMayBeCalledFromAnotherThread) {
    FrameLoop loop;
    RecordingAdPresenter presenter(loop);
    SandboxAdMob admob(loop, presenter);
    int states = 0;
    int actions = 0;
    admob.AppStateChanged().Add([&](AppState) { ++states; });
    constexpr int kEach = 200;
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int i = 0; i < kEach; ++i) {
            admob.NotifyAppState(i % 2 == 0 ? AppState::Background : AppState::Foreground);
            admob.ExecuteInUpdate([&] { ++actions; });
        }
        done = true;
    });
    // Bounded: a lost post fails the check below instead of hanging the test.
    for (int frame = 0; frame < 100000 && !(done && states == kEach && actions == kEach); ++frame)
        loop.RunFrame();
    other.join();
    loop.RunFrame();
    EXPECT_EQ(states, kEach);
    EXPECT_EQ(actions, kEach);
}

}  // namespace
}  // namespace engine
