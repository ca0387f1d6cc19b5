#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// A subscription's listener goes with it, whichever way it goes, and only its own listener goes.
TEST(SubscriptionTest, TheListenerGoesWithTheSubscriptionAndOnlyThatListener) {
    struct Case {
        const char* name;
        void (*end)(Subscription& subscription);
    };
    const Case cases[] = {
        {"reset", [](Subscription& s) { s.Reset(); }},
        {"destroyed", [](Subscription& s) { Subscription doomed = std::move(s); }},
        {"replaced", [](Subscription& s) { s = Subscription(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Signal<int> signal;
        int mine = 0, other = 0;
        signal.Add([&](int) { ++other; });
        Subscription subscription = signal.Subscribe([&](int) { ++mine; });
        Subscription moved = std::move(subscription);  // the listener follows the move
        signal.Raise(1);
        EXPECT_TRUE(moved.Active());
        EXPECT_FALSE(subscription.Active());
        c.end(moved);
        EXPECT_FALSE(moved.Active());
        signal.Raise(2);
        EXPECT_EQ(mine, 1);
        EXPECT_EQ(other, 2);
        EXPECT_EQ(signal.RuntimeCount(), 1u);
    }
}

// A subscription may outlive its signal, and a listener may end its own subscription or destroy
// the signal while the signal raises.
TEST(SubscriptionTest, ASubscriptionOutlivesItsSignalAndListenersMayEndEitherDuringARaise) {
    const std::size_t before = LiveListenerCount();
    Subscription survivor;
    {
        Signal<> signal;
        survivor = signal.Subscribe([] {});
        EXPECT_TRUE(survivor.Active());
    }
    EXPECT_FALSE(survivor.Active());
    survivor.Reset();  // nothing left to remove

    auto owned = std::make_unique<Signal<>>();
    Subscription self;
    int calls = 0;
    self = owned->Subscribe([&] {
        ++calls;
        self.Reset();
    });
    Subscription destroyer = owned->Subscribe([&] { owned.reset(); });
    Subscription after = owned->Subscribe([&] { ++calls; });
    owned->Raise();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(calls, 1);  // the listeners after the signal's end are not called
    EXPECT_FALSE(after.Active());
    destroyer.Reset();
    after.Reset();
    EXPECT_EQ(LiveListenerCount(), before);
}

}  // namespace
}  // namespace engine
