/*
 * Turns authored templates into object trees and runs their components through their lifecycle.
 * BuildNode creates objects and reads fields, ResolveDeferred then links references, and Adopt
 * injects fresh components before Awaken creates and activates them. Three frame-loop stages drive
 * first-frame steps, per-frame steps and queued destruction. They share the live list, in which a
 * destroyed component leaves a null slot until CompactLive, so indices hold while steps run. State
 * flags are set before the step they announce, which keeps re-entrant calls from running it twice.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <exception>

#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/injector.h"
#include "engine/scene/load_context.h"
#include "engine/scene/load_error.h"
#include "engine/scene/theme.h"

namespace engine {

namespace {

nlohmann::json ResolveRefs(const nlohmann::json& value, LoadContext& ctx);

void ReadRect(const nlohmann::json& node, RectTransform& rect, LoadContext& ctx) {
    if (!node.is_object())
        FailField(ctx, "expected an object");
    for (const auto& [key, authored] : node.items()) {
        ctx.SetFieldName("rect." + key);
        // Offsets and sizes may name theme sizes: "offsetMin": ["@page.margin", 0].
        const nlohmann::json value = HasThemeRefs(authored) ? ResolveRefs(authored, ctx) : authored;
        if (key == "anchorMin") {
            FieldCodec<Vec2>::Read(value, rect.anchorMin, ctx);
        } else if (key == "anchorMax") {
            FieldCodec<Vec2>::Read(value, rect.anchorMax, ctx);
        } else if (key == "pivot") {
            FieldCodec<Vec2>::Read(value, rect.pivot, ctx);
        } else if (key == "position") {
            FieldCodec<Vec2>::Read(value, rect.position, ctx);
        } else if (key == "size") {
            FieldCodec<Vec2>::Read(value, rect.size, ctx);
        } else if (key == "offsetMin") {
            FieldCodec<Vec2>::Read(value, rect.offsetMin, ctx);
        } else if (key == "offsetMax") {
            FieldCodec<Vec2>::Read(value, rect.offsetMax, ctx);
        } else if (key == "keepLeftToRight") {
            FieldCodec<bool>::Read(value, rect.keepLeftToRight, ctx);
        } else if (key == "stretch") {
            // Shorthand for filling the parent.
            bool stretch = false;
            FieldCodec<bool>::Read(value, stretch, ctx);
            // Object keys iterate in alphabetical order, so stretch comes after both anchors and
            // replaces authored ones: anchorMin [0.2, 0] with stretch true ends as 0, 0. False
            // leaves the anchors as they are.
            if (stretch) {
                rect.anchorMin = {0, 0};
                rect.anchorMax = {1, 1};
            }
        } else {
            FailField(ctx, "unknown rectangle key");
        }
    }
    ctx.SetFieldName("");
}

// The theme of the assets folder, loaded on the first reference to it.
const Theme& ThemeFor(LoadContext& ctx, const std::string& wanted) {
    try {
        return *ctx.Assets().Load<Theme>(Theme::kFile);
    } catch (const LoadError& e) {
        FailField(ctx, wanted + " needs the theme, which did not load: " + e.what());
    }
}

// `value` with its theme references ("@accent") replaced by the theme's values; throws naming
// the file, node and field for a name the theme lacks.
nlohmann::json ResolveRefs(const nlohmann::json& value, LoadContext& ctx) {
    std::string reference;
    // The first pass has no theme and only finds out whether a real reference is present; its
    // result is final when none is.
    nlohmann::json resolved = ResolveThemeRefs(value, nullptr, reference);
    if (reference.empty())
        return resolved;  // escaped literals ("@@x") only: no theme needed
    const Theme& theme = ThemeFor(ctx, "'" + reference + "'");
    std::string unknown;
    resolved = ResolveThemeRefs(value, &theme, unknown);
    if (!unknown.empty())
        FailField(ctx, "unknown theme name '" + unknown + "' (not in " + theme.Source() + ")");
    return resolved;
}

// Reads one authored field, theme references resolved first.
void ReadField(const FieldInfo& field, Component& component, const nlohmann::json& value,
               LoadContext& ctx) {
    if (!HasThemeRefs(value)) {
        field.read(component, value, ctx);
        return;
    }
    const nlohmann::json resolved = ResolveRefs(value, ctx);
    try {
        field.read(component, resolved, ctx);
    } catch (const LoadError& e) {
        // The reader saw only the resolved value, so the authored one is added: a wrong type
        // behind "@accent" can then be traced to that name.
        throw LoadError(std::string(e.what()) + " (the authored value was " + value.dump() + ")");
    }
}

void ApplyStyle(const nlohmann::json& name, const std::string& typeName, const ComponentType& type,
                Component& component, LoadContext& ctx) {
    ctx.SetFieldName(typeName + "." + Theme::kStyleKey);
    if (!name.is_string())
        FailField(ctx, "expected a style name");
    const std::string styleName = name.get<std::string>();
    const Theme& theme = ThemeFor(ctx, "the style '" + styleName + "'");
    const nlohmann::json* fields = theme.Style(typeName, styleName);
    if (fields == nullptr)
        FailField(ctx, "unknown " + typeName + " style '" + styleName + "' (not in " +
                           theme.Source() + ")");
    for (const auto& [key, value] : fields->items()) {
        ctx.SetFieldName(typeName + "." + key + " (from style '" + styleName + "')");
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr)
            FailField(ctx, "unknown field");
        field->read(component, value, ctx);
    }
}

// Authored trees are a few dozen levels deep; the bound keeps a hostile or broken file from
// overflowing the stack of this recursive build (and of the recursive walks over the tree).
constexpr int kMaxNodeDepth = 256;

// Builds the node and its subtree depth first, appending components to built, a parent's before
// its children's. Nothing is injected or created yet, and references wait in ctx, so the caller
// must run ResolveDeferred on the finished tree.
std::unique_ptr<SceneObject> BuildNode(const nlohmann::json& node, const std::string& path,
                                       int depth, LoadContext& ctx, ComponentRegistry& registry,
                                       std::vector<Component*>& built) {
    ctx.SetNodePath(path);
    ctx.SetFieldName("");
    // The root has depth 0, so a node at depth 256 still builds and one at 257 is refused before
    // its children are visited.
    if (depth > kMaxNodeDepth) {
        ctx.SetFieldName("children");
        FailField(ctx, "nodes are nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    }
    if (!node.is_object())
        FailField(ctx, "a node must be an object");
    for (const auto& [key, value] : node.items()) {
        (void)value;
        if (key != "name" && key != "active" && key != "rect" && key != "components" &&
            key != "children") {
            ctx.SetFieldName(key);
            FailField(ctx, "unknown node key");
        }
    }
    std::string name;
    if (node.contains("name")) {
        ctx.SetFieldName("name");
        FieldCodec<std::string>::Read(node["name"], name, ctx);
    }
    auto object = std::make_unique<SceneObject>(name);
    // Only the first call finds no root, so the outermost node becomes the one that reference
    // paths start from.
    if (ctx.InstanceRoot() == nullptr)
        ctx.SetInstanceRoot(object.get());
    if (node.contains("active")) {
        ctx.SetFieldName("active");
        bool active = true;
        FieldCodec<bool>::Read(node["active"], active, ctx);
        object->SetActive(active);
    }
    if (node.contains("rect"))
        ReadRect(node["rect"], object->Rect(), ctx);

    if (node.contains("components")) {
        const auto& list = node["components"];
        ctx.SetFieldName("components");
        if (!list.is_array())
            FailField(ctx, "expected a list of components");
        for (const auto& entry : list) {
            ctx.SetFieldName("type");
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                FailField(ctx, "a component needs a \"type\"");
            }
            std::string typeName = entry["type"].get<std::string>();
            const ComponentType* type = registry.Find(typeName);
            if (type == nullptr)
                FailField(ctx, "unknown component type '" + typeName + "'");
            // Register leaves make empty for abstract types and for those without a default
            // constructor; they can be found by name but not built from data.
            if (!type->make)
                FailField(ctx, "component type '" + typeName + "' cannot be authored");
            auto component = type->make();
            // Taken before the move; the component stays at the same address, which deferred
            // resolvers rely on when they write into its fields.
            Component& ref = *component;
            object->AttachComponent(std::move(component));
            // A named style's fields come first, so the entry's own fields override them.
            if (entry.contains(Theme::kStyleKey))
                ApplyStyle(entry[Theme::kStyleKey], typeName, *type, ref, ctx);
            for (const auto& [key, value] : entry.items()) {
                if (key == "type" || key == Theme::kStyleKey)
                    continue;
                ctx.SetFieldName(typeName + "." + key);
                const FieldInfo* field = type->FindField(key);
                if (field == nullptr)
                    FailField(ctx, "unknown field");
                ReadField(*field, ref, value, ctx);
            }
            built.push_back(&ref);
        }
    }
    if (node.contains("children")) {
        const auto& list = node["children"];
        ctx.SetFieldName("children");
        if (!list.is_array())
            FailField(ctx, "expected a list of nodes");
        for (const auto& childNode : list) {
            // A name of the wrong kind is reported by the child's own read of "name".
            std::string childName;
            if (childNode.is_object()) {
                auto named = childNode.find("name");
                if (named != childNode.end() && named->is_string())
                    childName = named->get<std::string>();
            }
            // The root's path is empty, so its child a gets the path 'a', not '/a', and that
            // node's child b gets 'a/b'.
            std::string childPath = path.empty() ? childName : path + "/" + childName;
            auto child = BuildNode(childNode, childPath, depth + 1, ctx, registry, built);
            object->AddChild(std::move(child));
            ctx.SetNodePath(path);
        }
    }
    return object;
}

}  // namespace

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
    // The stages capture this, so their ids are kept for the destructor to remove them.
    stageIds.push_back(loop.AddStage(FramePhase::FirstFrame, [this] { RunFirstFrameSteps(); }));
    stageIds.push_back(loop.AddStage(FramePhase::EveryFrame, [this] { RunFrameSteps(); }));
    stageIds.push_back(loop.AddStage(FramePhase::Destroy, [this] { RunDeferredDestruction(); }));
}

Scene::~Scene() {
    // The stages go first, so the loop cannot call into a scene that is being torn down.
    // DestroyTree then runs the closing steps while the objects still exist, and only afterwards
    // is the tree freed.
    for (int id : stageIds)
        loop.RemoveStage(id);
    tearingDown = true;
    DestroyTree(*root);
    root.reset();
}

std::unique_ptr<SceneObject> Scene::Build(const SceneTemplate& tmpl,
                                          std::vector<Component*>& built) {
    LoadContext ctx(assets, tmpl.source);
    try {
        auto object = BuildNode(tmpl.root, "", 0, ctx, registry, built);
        ctx.ResolveDeferred();
        return object;
    } catch (const LoadError&) {
        // Already names its place; it must be caught ahead of std::exception, its base, or
        // Describe would add the location twice.
        throw;
    } catch (const std::exception& e) {
        // A reader that failed in a way of its own (a library's type error, a file system error)
        // still gives the one load error, naming where it happened.
        throw LoadError(ctx.Describe(e.what()));
    }
}

void Scene::Load(const SceneTemplate& tmpl) {
    std::vector<Component*> built;
    // Built before the old tree is touched, so a template that fails to build leaves the current
    // scene as it was.
    auto object = Build(tmpl, built);
    DestroyTree(*root);
    root = std::move(object);
    root->parent = nullptr;
    Adopt(*root);
}

SceneObject& Scene::Instantiate(const SceneTemplate& tmpl, SceneObject& parent) {
    std::vector<Component*> built;
    auto object = Build(tmpl, built);
    return parent.AddChild(std::move(object));
}

// The tree belongs to the caller and has no scene yet; its components are neither injected nor
// created here.
std::unique_ptr<SceneObject> Scene::BuildDetached(const SceneTemplate& tmpl) {
    std::vector<Component*> built;
    return Build(tmpl, built);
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
            // Components already created are left out, so adopting a subtree again does not inject
            // them a second time.
            if (!c->created)
                fresh.push_back(c.get());
        }
        // Pushed in reverse because the stack pops the last one first: children a, b, c are
        // visited as a, b, c.
        for (auto it = o->children.rbegin(); it != o->children.rend(); ++it)
            stack.push_back(it->get());
    }
    if (!fresh.empty())
        Inject(fresh);
    Awaken(object);
}

void Scene::Inject(const std::vector<Component*>& built) {
    if (injector == nullptr)
        return;
    // Prepare sees the whole batch before the first injection, so a component can receive what a
    // later one in the list provides.
    injector->Prepare(built);
    for (Component* c : built)
        injector->Inject(*c, registry.FindFor(*c));
}

void Scene::Awaken(SceneObject& object) {
    if (object.destroyPending)
        return;
    // Indexed, with the size read each time, because a step may add components and so reallocate
    // the vector; the component itself does not move.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.destroyed)
            continue;
        if (!c.created)
            CreateComponent(c);
        // Tested after OnCreate, which may have destroyed the component or switched its object
        // off.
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
        // Components not yet created are left to Awaken, which creates them before activating.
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
    // Taken once: components that a step adds go to the end of the list and wait for the next run.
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
        // firstFrameDone keeps OnFrame from running before OnFirstFrame, for example on a
        // component activated after this frame's first-frame stage.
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
    // Loops because the steps run by DestroyNow may queue more objects, which then go in the same
    // run.
    while (!destroyQueue.empty()) {
        // An object whose ancestor is queued too goes with the ancestor.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : destroyQueue) {
            bool covered = false;
            // If A and its child B are both queued, only A reaches tops: destroying A frees B, and
            // a separate pass over B would use a dead pointer.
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
    // [A, null, C] becomes [A, C] and C's liveIndex goes from 2 to 1. This must not run while a
    // step loop is walking the list, as entries shift down.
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

// Ends the subtree's components without freeing anything: children before their parent, and for
// each component OnDeactivate if active, then its routines stop, then OnDestroy if it was created.
// Components destroyed earlier are passed over, so a repeated call runs no step twice.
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
        // Set before the routines are stopped, so CanStartWork lets no new ones start afterwards;
        // routines started in OnDeactivate are still caught by StopOwnedBy.
        c->destroyed = true;
        loop.Routines().StopOwnedBy(c.get());
        if (c->created)
            RunStep(*c, "OnDestroy", &Component::OnDestroy);
        Unregister(*c);
    }
}

// A component that was never created still has liveIndex 0, so the slot's pointer is compared as
// well; otherwise it would clear another component's entry.
void Scene::Unregister(Component& component) {
    // By its index, so destroying N components costs N steps, not N times the live list.
    if (component.liveIndex < live.size() && live[component.liveIndex] == &component)
        live[component.liveIndex] = nullptr;
}

// A failing step is logged and the caller carries on. The flags were already set, so a component
// whose OnCreate threw counts as created and can still be activated. Exceptions not derived from
// std::exception pass through.
void Scene::RunStep(Component& component, const char* stepName, void (Component::*step)()) {
    try {
        (component.*step)();
    } catch (const std::exception& e) {
        log::Error(component.TypeName() + "." + stepName + " failed: " + e.what());
    }
}

}  // namespace engine
