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

}  // namespace
}  // namespace engine
