/*
 * Checks how routines suspend and resume under a FrameLoop: waits in seconds, for the next frame,
 * for the end of a frame, for a condition and for another routine. The routines write to
 * references owned by the test, which then compares the steps with the frames in which they were
 * due. FirstStep::Now runs a routine up to its first wait inside Start, and each later step
 * happens while a frame runs. The remaining tests cover errors, stopping by owner and rounding of
 * frame times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"

namespace engine {
namespace {

// Records (frame, time, label) for each step a routine reaches.
struct Trace {
    struct Entry {
        std::int64_t frame;
        double time;
        std::string label;
    };
    std::vector<Entry> entries;
    // Must point at the loop's clock before the first Mark, which dereferences it without a check.
    const FrameClock* clock = nullptr;
    void Mark(std::string label) {
        entries.push_back({clock->FrameCount(), clock->Time(), std::move(label)});
    }
};

Routine Waits(Trace& t) {
    t.Mark("start");
    co_await WaitSeconds(0.5);
    t.Mark("after 0.5 s");
    co_await NextFrame();
    t.Mark("next frame");
    co_await WaitSeconds(0.1);
    t.Mark("after 0.1 s");
}

TEST(RoutineTest, SecondWaitsAreMeasuredInVirtualFrameTime) {
    FrameLoop loop(FrameClock(ClockMode::Virtual, 0.1));
    Trace t{{}, &loop.Clock()};
    loop.RunFrame();  // frame 1 at t = 0
    loop.Routines().Start(Waits(t), FirstStep::Now);
    loop.RunFrames(20);
    ASSERT_EQ(t.entries.size(), 4u);
    EXPECT_EQ(t.entries[0].frame, 1);
    // Frame n is at (n - 1) * 0.1 s, so the wait begun at 0 ends in frame 6. NextFrame leads to
    // frame 7 at 0.6 s, and the last wait ends at 0.7 s in frame 8.
    EXPECT_EQ(t.entries[1].frame, 6);  // t = 0.5
    EXPECT_NEAR(t.entries[1].time, 0.5, 1e-9);
    EXPECT_EQ(t.entries[2].frame, 7);
    EXPECT_EQ(t.entries[3].frame, 8);
}

TEST(RoutineTest, VirtualAdvanceSkipsTimeBetweenFrames) {
    FrameLoop loop(FrameClock(ClockMode::Virtual, 1.0 / 60));
    Trace t{{}, &loop.Clock()};
    loop.RunFrame();
    loop.Routines().Start(Waits(t), FirstStep::Now);
    // At 1/60 s a frame the half second would take 30 frames. Moving the clock on by 0.5 s makes
    // the wait due in the very next one.
    loop.Clock().Advance(0.5);
    loop.RunFrame();
    ASSERT_GE(t.entries.size(), 2u);
    EXPECT_EQ(t.entries[1].frame, 2);
}

Routine EndOfFrameSteps(Trace& t, std::vector<std::string>& order) {
    order.push_back("routine start");
    co_await EndOfFrame();
    order.push_back("end of frame");
    t.Mark("eof");
    // Awaited during the end of a frame, this must wait for the following frame's end and not
    // resume again in the current one.
    co_await EndOfFrame();
    order.push_back("end of next frame");
    t.Mark("eof2");
}

TEST(RoutineTest, EndOfFrameResumesAfterDrawingOfTheSameFrame) {
    FrameLoop loop;
    Trace t{{}, &loop.Clock()};
    std::vector<std::string> order;
    loop.AddStage(FramePhase::EveryFrame, [&] {
        // The start happens before the Draw stage of frame 1, so the first wait can still end in
        // that same frame, between its Draw and Present stages.
        if (loop.Clock().FrameCount() == 1)
            loop.Routines().Start(EndOfFrameSteps(t, order), FirstStep::Now);
    });
    loop.AddStage(FramePhase::Draw,
                  [&] { order.push_back("draw " + std::to_string(loop.Clock().FrameCount())); });
    loop.AddStage(FramePhase::Present,
                  [&] { order.push_back("present " + std::to_string(loop.Clock().FrameCount())); });
    loop.RunFrames(2);
    std::vector<std::string> expected{"routine start", "draw 1", "end of frame",
                                      "present 1",     "draw 2", "end of next frame",
                                      "present 2"};
    EXPECT_EQ(order, expected);
}

Routine WaitFor(std::shared_ptr<bool> flag, int& steps) {
    ++steps;
    // Captures an owner by value: the wait's copy must keep it alive and release it once.
    auto raised = [flag] { return *flag; };
    co_await WaitUntil(raised);
    ++steps;
}

TEST(RoutineTest, ConditionIsCheckedOnceAFrameUntilItHolds) {
    FrameLoop loop;
    auto flag = std::make_shared<bool>(false);
    int steps = 0;
    RoutineId id = loop.Routines().Start(WaitFor(flag, steps), FirstStep::Now);
    loop.RunFrames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(loop.Routines().IsRunning(id));
    *flag = true;
    loop.RunFrame();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(loop.Routines().IsRunning(id));
    // Only the test's own pointer is left: the routine's parameter, the lambda and the wait's copy
    // have all been released now that the routine has ended.
    EXPECT_EQ(flag.use_count(), 1);
}

Routine Inner(std::vector<std::string>& order) {
    order.push_back("inner 1");
    co_await NextFrame();
    order.push_back("inner 2");
}
Routine Outer(std::vector<std::string>& order) {
    order.push_back("outer 1");
    co_await Inner(order);
    order.push_back("outer 2");
}
Routine Fails() {
    co_await NextFrame();
    throw std::runtime_error("catalog index 7 is out of range");
}
Routine CatchesInnerFailure(bool& caught) {
    try {
        co_await Fails();
    } catch (const std::runtime_error&) {
        caught = true;
    }
}

TEST(RoutineTest, AwaitedRoutineRunsInsideAndErrorsReachTheAwaiter) {
    FrameLoop loop;
    std::vector<std::string> order;
    loop.Routines().Start(Outer(order), FirstStep::Now);
    EXPECT_EQ(order, (std::vector<std::string>{"outer 1", "inner 1"}));
    // The inner routine ends in this frame and the outer one continues at once, without waiting
    // for another frame.
    loop.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));

    bool caught = false;
    loop.Routines().Start(CatchesInnerFailure(caught), FirstStep::Now);
    loop.RunFrame();
    EXPECT_TRUE(caught);

    // Nothing awaits this routine, so its exception ends up in the log and does not leave
    // RunFrame. The sink has to exist before the frame in which the routine throws.
    log::CapturingSink sink;
    RoutineId id = loop.Routines().Start(Fails(), FirstStep::Now);
    loop.RunFrame();
    EXPECT_FALSE(loop.Routines().IsRunning(id));
    EXPECT_TRUE(sink.Contains("catalog index 7 is out of range"));
}

Routine CountForever(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

TEST(RoutineTest, StoppingByOwnerStopsOnlyThatOwnersRoutines) {
    FrameLoop loop;
    int a = 0, b = 0;
    int ownerA = 0, ownerB = 0;
    // Both owners hold 0, so only their addresses tell them apart.
    loop.Routines().Start(CountForever(a), FirstStep::Now, &ownerA);
    loop.Routines().Start(CountForever(b), FirstStep::Now, &ownerB);
    loop.RunFrame();
    loop.Routines().StopOwnedBy(&ownerA);
    loop.RunFrames(2);
    // Routine a stepped at its start and in frame 1. Routine b also stepped in the two frames
    // after the stop, which makes 4.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

Routine TenthOfASecond(const FrameClock& clock, std::int64_t& endedIn) {
    co_await WaitSeconds(0.1);
    endedIn = clock.FrameCount();
}

TEST(RoutineTest, ATenthOfASecondAtSixtyFramesASecondIsSixFrames) {
    FrameLoop loop;  // 1/60 s a frame
    std::int64_t endedIn = 0;
    loop.RunFrame();
    loop.Routines().Start(TenthOfASecond(loop.Clock(), endedIn), FirstStep::Now);
    // Six frames of 1/60 s are just 0.1 s, so a slight rounding error could delay the end to frame
    // 8. Running to frame 11 lets such a late end show up as a wrong number.
    loop.RunFrames(10);
    EXPECT_EQ(endedIn, 7);  // started in frame 1, six frames later
}

}  // namespace
}  // namespace engine
