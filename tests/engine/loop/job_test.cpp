/*
 * Drives a FrameLoop by hand and checks in which frames a job made from a routine steps, what its
 * handle reports, and how it is killed. Steps notes the frame number at each step, so one list
 * shows both how many steps ran and when. A job goes through Make, then Start, and steps as frames
 * are run.
 */
#include <gtest/gtest.h>

#include "engine/loop/frame_loop.h"

namespace engine {
namespace {

Routine Steps(const FrameClock& clock, std::vector<std::int64_t>& frames, int count) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(clock.FrameCount());
        co_await NextFrame();
    }
}

TEST(JobTest, FirstStepRunsInTheFrameAfterTheStart) {
    FrameLoop loop;
    std::vector<std::int64_t> frames;
    RoutineJob job;
    loop.AddStage(FramePhase::EveryFrame, [&] {
        if (loop.Clock().FrameCount() == 3)
            job = loop.Jobs().Make(Steps(loop.Clock(), frames, 2)).Start();
    });
    loop.RunFrames(3);
    EXPECT_TRUE(job.IsRunning());
    EXPECT_TRUE(frames.empty());
    // Frames 4 and 5 record a step each. Frame 6 resumes the routine once more so that it can
    // leave its loop, and only then does the job count as ended.
    loop.RunFrames(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{4, 5}));
    EXPECT_FALSE(job.IsRunning());
}

TEST(JobTest, MakeDoesNotRunAndStartReturnsTheSameJob) {
    FrameLoop loop;
    std::vector<std::int64_t> frames;
    RoutineJob made = loop.Jobs().Make(Steps(loop.Clock(), frames, 5));
    loop.RunFrames(2);
    EXPECT_FALSE(made.IsRunning());
    EXPECT_TRUE(frames.empty());
    RoutineJob started = made.Start();
    made.Start();  // a second start changes nothing
    loop.RunFrame();
    EXPECT_TRUE(started.IsRunning());
    EXPECT_TRUE(made.IsRunning());
    // One frame gives one entry, so the repeated Start did not queue a second run.
    EXPECT_EQ(frames.size(), 1u);
}

TEST(JobTest, KilledJobNeverStepsAgainAndKillingTwiceOrAfterTheEndIsHarmless) {
    FrameLoop loop;
    std::vector<std::int64_t> frames;
    RoutineJob job = loop.Jobs().Make(Steps(loop.Clock(), frames, 10)).Start();
    loop.RunFrames(2);
    job.Kill();
    EXPECT_FALSE(job.IsRunning());
    loop.RunFrames(3);
    EXPECT_EQ(frames.size(), 2u);
    job.Kill();

    std::vector<std::int64_t> shortFrames;
    RoutineJob ended = loop.Jobs().Make(Steps(loop.Clock(), shortFrames, 1)).Start();
    loop.RunFrames(3);
    EXPECT_FALSE(ended.IsRunning());
    ended.Kill();
    RoutineJob never = loop.Jobs().Make(Steps(loop.Clock(), shortFrames, 1));
    never.Kill();
    EXPECT_FALSE(never.IsRunning());
}

Routine KillsItself(RoutineJob& self, int& steps) {
    ++steps;
    self.Kill();
    co_await NextFrame();
    ++steps;
}

TEST(JobTest, JobKilledFromInsideItsOwnStepStopsAfterThatStep) {
    FrameLoop loop;
    int steps = 0;
    RoutineJob job;
    // The routine keeps a reference to job, and its first step waits for a later frame, so the
    // handle is assigned before self.Kill() uses it.
    job = loop.Jobs().Make(KillsItself(job, steps)).Start();
    loop.RunFrames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(job.IsRunning());
}

}  // namespace
}  // namespace engine
