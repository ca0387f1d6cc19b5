#include "engine/scene/component.h"

#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace engine {

Component::~Component() = default;

std::string Component::TypeName() const {
    if (owner != nullptr && owner->OwnerScene() != nullptr) {
        if (const auto* type = owner->OwnerScene()->Registry().FindFor(*this))
            return type->name;
    }
    return typeid(*this).name();
}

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
    if (owner == nullptr || owner->OwnerScene() == nullptr || destroyed) {
        log::Error("Cannot start a routine on a component that is not in a scene: " + TypeName());
        return 0;
    }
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

}  // namespace engine
