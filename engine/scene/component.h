// Component: a piece of behaviour on a scene object, with lifecycle steps. UI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/loop/routine.h"
#include "engine/loop/routine_runner.h"

namespace engine {

class FrameLoop;
class Scene;
class SceneObject;

// The steps run in this order (the scene runs them; no component calls another's steps):
// OnCreate once, when the component is built into a scene, after its fields are set and injected;
// OnActivate / OnDeactivate each time its object becomes active / inactive in the hierarchy;
// OnFirstFrame once, in the first frame in which it is active; OnFrame every frame while active;
// OnDestroy once, when it is destroyed.
class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *owner; }
    // True while the component's object is active in the hierarchy and OnActivate has run.
    bool IsActive() const { return activated; }
    bool IsCreated() const { return created; }

    template <class T>
    T* GetComponent() const;

    // Role bits that a higher layer (the UI: graphic, scroll view...) works out once for this
    // component and keeps here, so per-frame walks need no type look-up.
    bool KindBitsKnown() const { return kindBitsKnown; }
    std::uint32_t KindBits() const { return kindBits; }
    void SetKindBits(std::uint32_t bits) const {
        kindBits = bits;
        kindBitsKnown = true;
    }

    // The type name under which the component registry knows this component, for messages.
    std::string TypeName() const;

    // Starts a routine owned by this component: its first step runs now, and it stops when the
    // component is destroyed. Returns 0 when the routine ended in its first step.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The scene's frame loop (clock, posts, jobs); only valid once the component is in a scene.
    FrameLoop& Loop() const;
    Scene& OwnerScene() const;

    // Marks the scene this component is in changed (see SceneChanges): what a widget's setter
    // calls when it changes what is laid out or drawn. Outside a scene it does nothing.
    void MarkSceneChanged() const;

  protected:
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnDestroy() {}

  private:
    friend class Scene;
    friend class SceneObject;
    SceneObject* owner = nullptr;
    bool created = false;
    bool activated = false;
    bool firstFrameDone = false;
    bool destroyed = false;
    mutable bool kindBitsKnown = false;
    mutable std::uint32_t kindBits = 0;
    // Where the scene keeps this component in its list of live components.
    std::size_t liveIndex = 0;
};

}  // namespace engine

#include "engine/scene/scene_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
}  // namespace engine
