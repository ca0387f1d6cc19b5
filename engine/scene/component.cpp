/*
 * Lets a component name itself, reach its scene and run delayed or asynchronous work on the
 * scene's frame loop. Routine, job and post requests pass through CanStartWork, which refuses them
 * outside a scene or after destruction; accepted routines and jobs are handed over with this
 * component as their owner. Callbacks to be posted are bound to a lifetime reference before they
 * enter the queue.
 */
#include "engine/scene/component.h"

#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace engine {

Component::~Component() = default;

void Component::EndLifetime() {
    lifetime.End();
}

std::string Component::TypeName() const {
    if (owner != nullptr && owner->OwnerScene() != nullptr) {
        // FindFor looks up the dynamic type, so a derived component is reported under its own
        // registered name; an unregistered type falls through to typeid.
        if (const auto* type = owner->OwnerScene()->Registry().FindFor(*this))
            return type->name;
    }
    return typeid(*this).name();
}

// Owner and scene must both be set, as neither is checked here; Loop() has the same precondition,
// hence the guards in the methods that use it.
Scene& Component::OwnerScene() const {
    return *owner->OwnerScene();
}
void Component::MarkSceneChanged() const {
    if (owner != nullptr)
        owner->MarkChanged();
}

FrameLoop& Component::Loop() const {
    return OwnerScene().Loop();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!CanStartWork("start a routine"))
        return 0;
    return Loop().Routines().Start(std::move(routine), FirstStep::Now, this);
}

void Component::StopRoutine(RoutineId id) {
    if (owner != nullptr && owner->OwnerScene() != nullptr)
        Loop().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (owner != nullptr && owner->OwnerScene() != nullptr)
        Loop().Routines().StopOwnedBy(this);
}

bool Component::CanStartWork(const char* what) const {
    // Scene::DestroyTree sets destroyed before it runs OnDestroy, so work requested from that step
    // is refused even though the owner is still there.
    if (owner == nullptr || owner->OwnerScene() == nullptr || destroyed) {
        log::Error(std::string("Cannot ") + what +
                   " on a component that is not in a scene: " + TypeName());
        return false;
    }
    return true;
}

RoutineJob Component::StartJob(Routine routine) {
    if (!CanStartWork("start a job"))
        return {};
    return Loop().Jobs().Make(std::move(routine), this).Start();
}

namespace {
// A lambda without captures (its parameters live in the routine's frame), not a free function:
// clang 14 cannot emit a free coroutine with coverage and UndefinedBehaviorSanitizer together
// ("Cannot represent a difference across sections"), as the fuzz build compiles this file.
constexpr auto CallAfter = [](double seconds, std::function<void()> action) -> Routine {
    co_await WaitSeconds(seconds);
    action();
};
}  // namespace

RoutineId Component::CallLater(double seconds, std::function<void()> action) {
    // An empty action returns 0 without logging, since it is tested before CanStartWork.
    if (!action || !CanStartWork("call later"))
        return 0;
    return Loop().Routines().Start(CallAfter(seconds, std::move(action)), FirstStep::Now, this);
}

void Component::Post(std::function<void()> action) {
    Poster().Post(std::move(action));
}

ComponentPoster Component::Poster() {
    if (!CanStartWork("post"))
        return {};
    return ComponentPoster(&Loop().Posts(), lifetime.Ref());
}

void ComponentPoster::Post(std::function<void()> action) const {
    if (queue == nullptr || !action)
        return;
    queue->Post(life.Bind(std::move(action)));
}

}  // namespace engine
