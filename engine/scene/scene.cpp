#include "engine/scene/scene.h"

#include <algorithm>
#include <exception>

#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/injector.h"
#include "engine/scene/template_builder.h"
#include "engine/scene/theme.h"

namespace engine {

Scene::Scene(FrameLoop& frameLoop, ComponentRegistry& componentRegistry, AssetStore& assetStore,
             Injector* dependencyInjector)
    : loop(frameLoop),
      registry(componentRegistry),
      assets(assetStore),
      injector(dependencyInjector),
      root(std::make_unique<SceneObject>("")) {
    root->scene = this;
    if (!assets.HasLoader<SceneTemplate>()) {
        assets.RegisterLoader<SceneTemplate>(&SceneTemplate::Load);
    }
    if (!assets.HasLoader<Theme>()) {
        assets.RegisterLoader<Theme>(&Theme::Load);
    }
    stageIds.push_back(loop.AddStage(FramePhase::FirstFrame, [this] { RunFirstFrameSteps(); }));
    stageIds.push_back(loop.AddStage(FramePhase::EveryFrame, [this] { RunFrameSteps(); }));
    stageIds.push_back(loop.AddStage(FramePhase::Destroy, [this] { RunDeferredDestruction(); }));
}

Scene::~Scene() {
    for (int id : stageIds)
        loop.RemoveStage(id);
    tearingDown = true;
    DestroyTree(*root);
    root.reset();
}

std::unique_ptr<SceneObject> Scene::Build(const SceneTemplate& tmpl, const PartOverrides& overrides,
                                          std::vector<Component*>& built) {
    return TemplateBuilder(registry, assets, built).Build(tmpl, overrides);
}

void Scene::Load(const SceneTemplate& tmpl) {
    std::vector<Component*> built;
    auto object = Build(tmpl, {}, built);
    // Injected before the old scene goes, so that a missing binding leaves the old one in place.
    Inject(built, tmpl.source);
    DestroyTree(*root);
    root = std::move(object);
    root->parent = nullptr;
    Adopt(*root);
}

SceneObject& Scene::Instantiate(const SceneTemplate& tmpl, SceneObject& parent) {
    return Instantiate(tmpl, parent, {});
}

SceneObject& Scene::Instantiate(const SceneTemplate& part, SceneObject& parent,
                                const PartOverrides& overrides) {
    std::vector<Component*> built;
    auto object = Build(part, overrides, built);
    Inject(built, part.source);
    return parent.AddChild(std::move(object));
}

std::unique_ptr<SceneObject> Scene::BuildDetached(const SceneTemplate& tmpl) {
    std::vector<Component*> built;
    return Build(tmpl, {}, built);
}

void Scene::Adopt(SceneObject& object) {
    // Everything below `object` that is new to the scene is injected, then created, depth first.
    std::vector<Component*> fresh;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->scene = this;
        for (const auto& c : o->components) {
            if (!c->created)
                fresh.push_back(c.get());
        }
        for (auto it = o->children.rbegin(); it != o->children.rend(); ++it)
            stack.push_back(it->get());
    }
    if (!fresh.empty())
        Inject(fresh);
    Awaken(object);
}

namespace {
// Where `object` sits in the instance being built or in the scene, as load errors name nodes.
std::string NodePath(const SceneObject& object) {
    std::string path;
    for (const SceneObject* o = &object; o->Parent() != nullptr; o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}
}  // namespace

void Scene::Inject(const std::vector<Component*>& built, const std::string& source) {
    if (injector == nullptr)
        return;
    std::vector<Component*> fresh;
    for (Component* c : built) {
        if (!c->injected)
            fresh.push_back(c);
    }
    if (fresh.empty())
        return;
    injector->Prepare(fresh);
    for (Component* c : fresh) {
        try {
            injector->Inject(*c, registry.FindFor(*c));
        } catch (const LoadError& e) {
            injector->Abandon();
            const std::string where =
                source.empty() ? std::string("a component made in code") : source;
            throw LoadError(where + ": node '" + NodePath(c->Object()) + "': " + e.what());
        }
        c->injected = true;
    }
}

void Scene::Awaken(SceneObject& object) {
    if (object.destroyPending)
        return;
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.destroyed)
            continue;
        if (!c.created)
            CreateComponent(c);
        if (!c.destroyed && !c.activated && c.owner->ActiveInHierarchy()) {
            c.activated = true;
            RunStep(c, "OnActivate", &Component::OnActivate);
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i)
        Awaken(*object.children[i]);
}

void Scene::CreateComponent(Component& component) {
    if (component.created)
        return;
    component.created = true;
    component.liveIndex = live.size();
    live.push_back(&component);
    RunStep(component, "OnCreate", &Component::OnCreate);
}

void Scene::RefreshActivation(SceneObject& object) {
    bool active = object.ActiveInHierarchy();
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (!c.created || c.destroyed)
            continue;
        if (active && !c.activated) {
            c.activated = true;
            RunStep(c, "OnActivate", &Component::OnActivate);
        } else if (!active && c.activated) {
            c.activated = false;
            RunStep(c, "OnDeactivate", &Component::OnDeactivate);
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i)
        RefreshActivation(*object.children[i]);
}

void Scene::RunFirstFrameSteps() {
    std::size_t count = live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live[i];
        if (c == nullptr || !c->activated || c->firstFrameDone || c->destroyed)
            continue;
        c->firstFrameDone = true;
        RunStep(*c, "OnFirstFrame", &Component::OnFirstFrame);
    }
}

void Scene::RunFrameSteps() {
    std::size_t count = live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live[i];
        if (c == nullptr || !c->activated || !c->firstFrameDone || c->destroyed)
            continue;
        RunStep(*c, "OnFrame", &Component::OnFrame);
    }
}

void Scene::QueueDestroy(SceneObject& object) {
    if (object.destroyPending || &object == root.get())
        return;
    object.destroyPending = true;
    destroyQueue.push_back(&object);
}

void Scene::RunDeferredDestruction() {
    while (!destroyQueue.empty()) {
        // An object whose ancestor is queued too goes with the ancestor.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : destroyQueue) {
            bool covered = false;
            for (SceneObject* p = o->parent; p != nullptr; p = p->parent) {
                if (p->destroyPending)
                    covered = true;
            }
            if (!covered)
                tops.push_back(o);
        }
        destroyQueue.clear();
        for (SceneObject* o : tops)
            DestroyNow(*o);
    }
    CompactLive();
}

void Scene::CompactLive() {
    std::erase(live, nullptr);
    for (std::size_t i = 0; i < live.size(); ++i)
        live[i]->liveIndex = i;
}

void Scene::DestroyNow(SceneObject& object) {
    if (&object == root.get())
        return;
    DestroyTree(object);
    SceneObject* parent = object.parent;
    if (parent != nullptr) {
        auto& siblings = parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&object](const auto& c) { return c.get() == &object; });
        if (it != siblings.end()) {
            auto doomed = std::move(*it);
            siblings.erase(it);
            doomed.reset();
        }
    }
    std::erase(destroyQueue, &object);
}

void Scene::DestroyTree(SceneObject& object) {
    changes.MarkDirty();
    object.destroyPending = true;
    for (std::size_t i = 0; i < object.children.size(); ++i)
        DestroyTree(*object.children[i]);
    for (const auto& c : object.components) {
        if (c->destroyed)
            continue;
        if (c->activated) {
            c->activated = false;
            RunStep(*c, "OnDeactivate", &Component::OnDeactivate);
        }
        c->destroyed = true;
        // What the component started ends with it: routines, jobs, delayed calls and posts.
        loop.Routines().StopOwnedBy(c.get());
        c->EndLifetime();
        if (c->created)
            RunStep(*c, "OnDestroy", &Component::OnDestroy);
        Unregister(*c);
    }
}

void Scene::Unregister(Component& component) {
    // By its index, so destroying N components costs N steps, not N times the live list.
    if (component.liveIndex < live.size() && live[component.liveIndex] == &component)
        live[component.liveIndex] = nullptr;
}

void Scene::RunStep(Component& component, const char* stepName, void (Component::*step)()) {
    try {
        (component.*step)();
    } catch (const std::exception& e) {
        log::Error(component.TypeName() + "." + stepName + " failed: " + e.what());
    }
}

}  // namespace engine
