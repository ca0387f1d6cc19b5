#include <gtest/gtest.h>

#include "engine/scene/signal.h"

namespace engine {
namespace {

TEST(SignalTest, ListenersRunInOrderAndChangesDuringARaiseAreSafe) {
    Signal<int> signal;
    std::vector<std::string> calls;
    ListenerId second = 0;
    signal.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        signal.Remove(second);  // removed before it runs
        signal.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });  // next raise
    });
    second = signal.Add([&](int) { calls.push_back("second"); });
    signal.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    signal.Raise(2);
    EXPECT_EQ(calls[1], "late 2");
}

TEST(SignalTest, RemoveAllKeepsAuthoredListeners) {
    Signal<> signal;
    int authored = 0, runtime = 0;
    signal.AddPersistent([&] { ++authored; });
    signal.Add([&] { ++runtime; });
    signal.RemoveAll();
    signal.Raise();
    EXPECT_EQ(authored, 1);
    EXPECT_EQ(runtime, 0);
    EXPECT_EQ(signal.RuntimeCount(), 0u);
}

// The process-wide count follows every way a listener goes: removal by id, RemoveAll, Clear, the
// signal's end, and the copies a raise takes while it runs.
TEST(SignalTest, TheLiveListenerCountFollowsEveryRemoval) {
    const std::size_t before = LiveListenerCount();
    {
        Signal<> signal;
        const ListenerId a = signal.Add([] {});
        signal.AddPersistent([] {});
        signal.Add([] {});
        std::size_t during = 0;
        signal.Add([&] { during = LiveListenerCount(); });
        EXPECT_EQ(LiveListenerCount(), before + 4);
        signal.Raise();
        EXPECT_EQ(during, before + 8);  // the raise's own copies
        EXPECT_EQ(LiveListenerCount(), before + 4);
        signal.Remove(a);
        EXPECT_EQ(LiveListenerCount(), before + 3);
        signal.RemoveAll();  // the persistent one stays
        EXPECT_EQ(LiveListenerCount(), before + 1);
        signal.Add([] {});
        signal.Clear();
        EXPECT_EQ(LiveListenerCount(), before);
        signal.Add([] {});
        signal.Add(nullptr);  // an empty listener is not kept
        EXPECT_EQ(LiveListenerCount(), before + 1);
    }
    EXPECT_EQ(LiveListenerCount(), before);
}

}  // namespace
}  // namespace engine
