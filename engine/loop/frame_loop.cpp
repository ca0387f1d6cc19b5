/*
 * Runs each frame as a fixed sequence: the clock moves first, then the hooked stages run phase by
 * phase, with posted actions and routines stepped in between. All stages share one vector, and
 * RunPhase picks out those of its phase.
 */
#include "engine/loop/frame_loop.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/log.h"

namespace engine {

FrameLoop::FrameLoop(FrameClock frameClock) : clock(frameClock), routines(clock), jobs(routines) {}

int FrameLoop::AddStage(FramePhase phase, std::function<void()> stage) {
    int id = nextStageId++;
    stages.push_back({id, phase, std::move(stage)});
    return id;
}

void FrameLoop::RemoveStage(int id) {
    std::erase_if(stages, [id](const Stage& s) { return s.id == id; });
}

void FrameLoop::RunPhase(FramePhase phase) {
    // Copy the ids first: a stage may add or remove stages.
    std::vector<int> ids;
    for (const auto& s : stages) {
        if (s.phase == phase)
            ids.push_back(s.id);
    }
    for (int id : ids) {
        // Looked up again by id, because an earlier stage may have removed this one or made the
        // vector reallocate.
        auto it =
            std::find_if(stages.begin(), stages.end(), [id](const Stage& s) { return s.id == id; });
        if (it != stages.end()) {
            // Runs a copy: a stage that removes itself would otherwise destroy the function it is
            // executing.
            auto run = it->run;
            // One stage's failure is logged; the frame and the next frames go on.
            try {
                run();
            } catch (const std::exception& e) {
                log::Error(std::string("Frame stage failed: ") + e.what());
            }
        }
    }
}

void FrameLoop::RunFrame() {
    clock.BeginFrame();
    RunPhase(FramePhase::Input);
    posts.Drain();
    RunPhase(FramePhase::FirstFrame);
    RunPhase(FramePhase::EveryFrame);
    routines.StepWaiting();
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Draw);
    routines.StepEndOfFrame();
    RunPhase(FramePhase::Present);
    RunPhase(FramePhase::Destroy);
}

void FrameLoop::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

}  // namespace engine
