// Runs routines from the frame loop: starts them, steps those whose wait is over, stops them.
// UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/loop/routine.h"

namespace engine {

class FrameClock;

using RoutineId = std::uint64_t;

enum class FirstStep { Now, NextFrame };

class RoutineRunner {
  public:
    explicit RoutineRunner(const FrameClock& clock);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Starts `routine`; `owner` (may be null) lets StopOwnedBy stop every routine of one owner.
    // With FirstStep::Now the first step runs before Start returns; with FirstStep::NextFrame it
    // runs in the routine phase of the next frame. Returns 0 for a routine that ended at once.
    RoutineId Start(Routine routine, FirstStep first, const void* owner = nullptr);
    // A stopped routine never steps again. Stopping an ended or unknown routine does nothing.
    void Stop(RoutineId id);
    void StopOwnedBy(const void* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t RunningCount() const { return byId.size(); }

    // The frame loop's two routine phases: after the every-frame steps, and after drawing.
    void StepWaiting();
    void StepEndOfFrame();

  private:
    struct Slot;
    void Step(Slot& slot);
    void Park(Slot& slot);
    void StepWhere(bool endOfFramePhase);
    void Compact();

    const FrameClock& clock;
    RoutineId nextId = 1;
    std::vector<std::unique_ptr<Slot>> slots;
    std::unordered_map<RoutineId, Slot*> byId;
    int stepping = 0;
};

}  // namespace engine
