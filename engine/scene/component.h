// Component: a piece of behaviour on a scene object, with lifecycle steps. UI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/loop/lifetime.h"
#include "engine/loop/routine.h"
#include "engine/loop/routine_job.h"
#include "engine/loop/routine_runner.h"

namespace engine {

class FrameLoop;
class PostQueue;
class Scene;
class SceneObject;

// Posts to the UI thread on behalf of one component: the way in for callbacks that run on
// another thread (a plugin's worker, an ad network). Made on the UI thread by
// Component::Poster(); copies may be kept, used and dropped on any thread, as long as the
// scene's frame loop outlives them.
class ComponentPoster {
  public:
    ComponentPoster() = default;
    // Queues `action` for a following frame; it is dropped if the component is destroyed first.
    // Any thread.
    void Post(std::function<void()> action) const;
    // False for a poster made by default or for a component outside a scene: its posts are lost.
    bool Valid() const { return queue != nullptr; }

  private:
    friend class Component;
    ComponentPoster(PostQueue* q, LifetimeRef l) : queue(q), life(std::move(l)) {}
    PostQueue* queue = nullptr;
    LifetimeRef life;
};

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

    // Work this component starts belongs to it and ends with it: what it posts, calls later or
    // runs as a routine or job never runs after its destruction. These are for the UI thread
    // while the component is in a scene; Poster() hands the same guarantee to other threads.

    // Starts a routine owned by this component: its first step runs now, and it stops when the
    // component is destroyed. Returns 0 when the routine ended in its first step.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Starts `routine` as a job owned by this component: its first step runs in the next frame,
    // it goes on while the component is inactive and stops when the component is destroyed.
    RoutineJob StartJob(Routine routine);
    // Runs `action` after `seconds` (in the first frame at least that much later), unless the
    // component is destroyed first; StopRoutine with the returned id cancels it.
    RoutineId CallLater(double seconds, std::function<void()> action);
    // Runs `action` in a following frame, after the input, unless the component is destroyed
    // first.
    void Post(std::function<void()> action);
    ComponentPoster Poster();
    // `callback` wrapped to do nothing once this component is destroyed, for services that call
    // back on the UI thread (an ad network's completion, a platform dialog).
    template <class F>
    auto Guard(F callback) {
        return lifetime.Bind(std::move(callback));
    }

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
    bool CanStartWork(const char* what) const;
    // The scene ends the lifetime as it destroys the component.
    void EndLifetime();
    SceneObject* owner = nullptr;
    bool injected = false;
    bool created = false;
    bool activated = false;
    bool firstFrameDone = false;
    bool destroyed = false;
    mutable bool kindBitsKnown = false;
    mutable std::uint32_t kindBits = 0;
    // Where the scene keeps this component in its list of live components.
    std::size_t liveIndex = 0;
    // Ended when the component is destroyed: its posts and guarded callbacks then do nothing.
    Lifetime lifetime;
};

}  // namespace engine

#include "engine/scene/scene_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
}  // namespace engine
