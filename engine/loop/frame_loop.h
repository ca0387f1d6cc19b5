// The frame loop: one iteration per call, in a fixed order of phases. UI thread only, except
// Posts(), which any thread may use.
#pragma once

#include <functional>
#include <vector>

#include "engine/loop/frame_clock.h"
#include "engine/loop/post_queue.h"
#include "engine/loop/routine_job.h"
#include "engine/loop/routine_runner.h"

namespace engine {

// The phases that other layers hook into. Posted actions run after Input, waiting routines after
// EveryFrame, end-of-frame routines after Draw; those three belong to the loop itself.
enum class FramePhase { Input, FirstFrame, EveryFrame, Layout, Draw, Present, Destroy };

class FrameLoop {
  public:
    explicit FrameLoop(FrameClock clock = FrameClock());
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    FrameClock& Clock() { return clock; }
    const FrameClock& Clock() const { return clock; }
    PostQueue& Posts() { return posts; }
    RoutineRunner& Routines() { return routines; }
    JobRunner& Jobs() { return jobs; }

    // Hooks `stage` into `phase`; stages of one phase run in the order added. Returns an id.
    int AddStage(FramePhase phase, std::function<void()> stage);
    void RemoveStage(int id);

    // Runs one frame:
    //  1. input; 2. posted actions; 3. first-frame steps; 4. every-frame steps;
    //  5. routines whose wait is over; 6. layout; 7. drawing; 8. end-of-frame routines;
    //  9. present, then deferred destruction.
    void RunFrame();
    void RunFrames(int count);

  private:
    void RunPhase(FramePhase phase);

    struct Stage {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };
    FrameClock clock;
    PostQueue posts;
    RoutineRunner routines;
    JobRunner jobs;
    std::vector<Stage> stages;
    int nextStageId = 1;
};

}  // namespace engine
