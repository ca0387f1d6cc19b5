// RoutineJob: a routine run as a job on the frame loop's one job runner. UI thread only.
#pragma once

#include <memory>

#include "engine/loop/routine.h"
#include "engine/loop/routine_runner.h"

namespace engine {

class JobRunner;

// A handle to one job; copies share the job. Jobs belong to the runner, not to whoever started
// them, so a job goes on when the page that started it is hidden.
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
        bool started = false;
    };
    explicit RoutineJob(std::shared_ptr<State> s) : state(std::move(s)) {}
    std::shared_ptr<State> state;
};

class JobRunner {
  public:
    explicit JobRunner(RoutineRunner& routineRunner) : runner(routineRunner) {}
    // Makes a job from a routine; it does not run until started.
    RoutineJob Make(Routine routine);

  private:
    RoutineRunner& runner;
};

}  // namespace engine
