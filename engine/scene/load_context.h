// LoadContext: what a field reader needs while one instance is built from authored data.
// UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class AssetStore;
class SceneObject;

class LoadContext {
  public:
    LoadContext(AssetStore& store, std::string sourceName)
        : assets(store), source(std::move(sourceName)) {}

    AssetStore& Assets() const { return assets; }
    const std::string& Source() const { return source; }

    // The node whose fields are being read, as a path inside the instance.
    const std::string& NodePath() const { return nodePath; }
    void SetNodePath(std::string path) { nodePath = std::move(path); }
    const std::string& FieldName() const { return fieldName; }
    void SetFieldName(std::string name) { fieldName = std::move(name); }

    // The root of the instance being built; references resolve relative to it.
    SceneObject* InstanceRoot() const { return instanceRoot; }
    void SetInstanceRoot(SceneObject* root) { instanceRoot = root; }

    // References are resolved once every node exists. The context remembers where the reference
    // was authored so that a broken one names its file, node and field.
    void Defer(std::function<void()> resolve);
    void ResolveDeferred();

    // "<file>: node '<path>', field '<field>': <what>"
    std::string Describe(const std::string& what) const;

  private:
    struct Deferred {
        std::string nodePath;
        std::string fieldName;
        std::function<void()> resolve;
    };
    AssetStore& assets;
    std::string source;
    std::string nodePath;
    std::string fieldName;
    SceneObject* instanceRoot = nullptr;
    std::vector<Deferred> deferred;
};

}  // namespace engine
