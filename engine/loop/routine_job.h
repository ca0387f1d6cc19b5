// RoutineJob: a routine run as a job on the frame loop's one job runner. UI thread only.
#pragma once

#include <memory>

#include "engine/loop/routine.h"
#include "engine/loop/routine_runner.h"

namespace engine {

class JobRunner;

// A handle to one job; copies share the job. A job goes on while the page that started it is
// hidden; one made for an owner (Component::StartJob) stops when that owner is destroyed.
class RoutineJob {
  public:
    RoutineJob() = default;

    // Starts the job and returns it; its first step runs in the next frame. Starting a job that
    // was started before does nothing.
    RoutineJob Start();
    // A killed job never steps again; killing an ended or never-started job does nothing.
    void Kill();
    // True from Start until the routine ends or is killed.
    bool IsRunning() const;

  private:
    friend class JobRunner;
    struct State {
        RoutineRunner* runner = nullptr;
        Routine routine;
        RoutineId id = 0;
        const void* owner = nullptr;
        bool started = false;
    };
    explicit RoutineJob(std::shared_ptr<State> s) : state(std::move(s)) {}
    std::shared_ptr<State> state;
};

class JobRunner {
  public:
    explicit JobRunner(RoutineRunner& routineRunner) : runner(routineRunner) {}
    // Makes a job from a routine; it does not run until started. `owner` (may be null) is passed
    // to the routine runner, whose StopOwnedBy(owner) then stops the job.
    RoutineJob Make(Routine routine, const void* owner = nullptr);

  private:
    RoutineRunner& runner;
};

}  // namespace engine
