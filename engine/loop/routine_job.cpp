/*
 * A job's shared state holds the routine until Start moves it into the runner; after that, Kill
 * and IsRunning work through the runner's id.
 */
#include "engine/loop/routine_job.h"

namespace engine {

RoutineJob RoutineJob::Start() {
    if (state && !state->started && state->runner != nullptr) {
        state->started = true;
        state->id =
            state->runner->Start(std::move(state->routine), FirstStep::NextFrame, state->owner);
    }
    return *this;
}

void RoutineJob::Kill() {
    // The id is 0 before the start, and also when the runner refused an empty or finished routine.
    if (state && state->id != 0)
        state->runner->Stop(state->id);
}

bool RoutineJob::IsRunning() const {
    return state && state->id != 0 && state->runner->IsRunning(state->id);
}

RoutineJob JobRunner::Make(Routine routine, const void* owner) {
    auto state = std::make_shared<RoutineJob::State>();
    state->runner = &runner;
    state->owner = owner;
    state->routine = std::move(routine);
    return RoutineJob(std::move(state));
}

}  // namespace engine
