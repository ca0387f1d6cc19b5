// TemplateBuilder: turns a template's JSON into a detached tree of scene objects: nodes, their
// components and authored fields (theme references and styles resolved), and parts placed with
// overrides; references are resolved once the nodes they name exist. Scene uses it for every
// instance. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AssetStore;
class Component;
class ComponentRegistry;
class LoadContext;
class PartOverrides;
class SceneObject;
struct SceneTemplate;

class TemplateBuilder {
  public:
    // Authored trees are a few dozen levels deep; the bound keeps a hostile or broken file from
    // overflowing the stack of this recursive build (and of the recursive walks over the tree).
    // Parts count with the nodes that place them, and a chain of parts is bounded the same way.
    static constexpr int kMaxNodeDepth = 256;

    // Keys of a node that places a part: {"name", "active", "rect", "part", "overrides"}.
    static constexpr const char* kPartKey = "part";
    static constexpr const char* kOverridesKey = "overrides";

    TemplateBuilder(ComponentRegistry& componentRegistry, AssetStore& assetStore,
                    std::vector<Component*>& builtComponents)
        : registry(componentRegistry), assets(assetStore), built(builtComponents) {}

    // Builds an instance of `tmpl` with `overrides` applied; every component made is appended to
    // the builder's list in build order. Throws LoadError naming the file, the node and the field,
    // and for a part the node placing it, the part and the override.
    std::unique_ptr<SceneObject> Build(const SceneTemplate& tmpl, const PartOverrides& overrides);

  private:
    // One instance with a context of its own; `placedBy` is the placing template's, if any.
    std::unique_ptr<SceneObject> BuildInstance(const SceneTemplate& tmpl,
                                               const nlohmann::json& overrides,
                                               LoadContext* placedBy, int depth);
    std::unique_ptr<SceneObject> BuildNode(const nlohmann::json& node, const std::string& path,
                                           int depth, LoadContext& ctx);
    std::unique_ptr<SceneObject> PlacePart(const nlohmann::json& node, std::string path, int depth,
                                           LoadContext& ctx);
    void BuildComponents(const nlohmann::json& list, SceneObject& object, LoadContext& ctx);
    // Appends the nodes of `list` to `parent` (at `path`, `depth` levels down).
    void BuildChildren(const nlohmann::json& list, SceneObject& parent, const std::string& path,
                       int depth, LoadContext& ctx);
    // Applies `overrides` to the part instance `root` (built with `partCtx`); nodes they append
    // were authored by the placing template, so they are built with `placedBy` when there is one.
    void ApplyOverrides(SceneObject& root, const nlohmann::json& overrides, int depth,
                        LoadContext& partCtx, LoadContext* placedBy);
    void ApplyOverride(SceneObject& root, SceneObject& node, const nlohmann::json& entry, int depth,
                       LoadContext& partCtx, LoadContext* placedBy);

    ComponentRegistry& registry;
    AssetStore& assets;
    std::vector<Component*>& built;
};

}  // namespace engine
