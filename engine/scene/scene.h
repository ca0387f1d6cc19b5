// Scene: owns the tree of scene objects and runs every component's lifecycle steps from the frame
// loop. UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_changes.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_template.h"

namespace engine {

class AssetStore;
class ComponentRegistry;
class FrameLoop;
class Injector;

class Scene {
  public:
    Scene(FrameLoop& loop, ComponentRegistry& registry, AssetStore& assets,
          Injector* injector = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    FrameLoop& Loop() const { return loop; }
    ComponentRegistry& Registry() const { return registry; }
    AssetStore& Assets() const { return assets; }
    void SetInjector(Injector* newInjector) { injector = newInjector; }
    // This scene's change counter, which its UI watches to skip idle frames.
    SceneChanges& Changes() { return changes; }
    const SceneChanges& Changes() const { return changes; }

    // The scene's one T, made on first use and kept until the scene goes (after its objects):
    // state that a kind of component shares among all its instances in this scene, such as a
    // switch they all read or the one instance made on first use. A second scene has its own.
    template <class T>
    T& Shared() {
        std::shared_ptr<void>& slot = shared[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The scene root; node paths are relative to it.
    SceneObject& Root() { return *root; }
    SceneObject* Find(std::string_view path) const { return root->Find(path); }

    // Replaces the root with the start scene built from `tmpl`; throws LoadError.
    void Load(const SceneTemplate& tmpl);
    // Builds an instance of `tmpl` as the last child of `parent`. Every object and component is
    // built, fields set, injected fields filled; then, depth first, each component runs OnCreate
    // and, when active in the hierarchy, OnActivate; all before this returns. Throws LoadError.
    SceneObject& Instantiate(const SceneTemplate& tmpl, SceneObject& parent);
    // Builds an instance of `tmpl` as Instantiate does (objects, components, authored fields,
    // references resolved) but keeps it out of the scene: nothing is injected and no lifecycle
    // step runs, so tools can check authored data without starting it. Throws LoadError.
    std::unique_ptr<SceneObject> BuildDetached(const SceneTemplate& tmpl);

    // Objects destroyed with Destroy() go at the end of the frame.
    void QueueDestroy(SceneObject& object);
    void DestroyNow(SceneObject& object);

    // The frame loop's scene phases.
    void RunFirstFrameSteps();
    void RunFrameSteps();
    void RunDeferredDestruction();

  private:
    friend class SceneObject;
    std::unique_ptr<SceneObject> Build(const SceneTemplate& tmpl, std::vector<Component*>& built);
    void Adopt(SceneObject& object);
    void Awaken(SceneObject& object);
    void CreateComponent(Component& component);
    void Inject(const std::vector<Component*>& built);
    void RefreshActivation(SceneObject& object);
    void DestroyTree(SceneObject& object);
    void Unregister(Component& component);
    // Drops destroyed components from the live list and renumbers the rest.
    void CompactLive();
    // Runs one lifecycle step, logging instead of letting an error escape the frame.
    static void RunStep(Component& component, const char* stepName, void (Component::*step)());

    FrameLoop& loop;
    ComponentRegistry& registry;
    AssetStore& assets;
    Injector* injector;
    SceneChanges changes;
    std::map<std::type_index, std::shared_ptr<void>> shared;
    std::unique_ptr<SceneObject> root;
    std::vector<Component*> live;
    std::vector<SceneObject*> destroyQueue;
    std::vector<int> stageIds;
    bool tearingDown = false;
};

}  // namespace engine
