// LoadContext: what a field reader needs while one instance is built from authored data. A part
// placed inside a template is built with a context of its own that knows the context placing it,
// so that a message names the whole chain of files and nodes. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class AssetStore;
class SceneObject;

class LoadContext {
  public:
    LoadContext(AssetStore& store, std::string sourceName, LoadContext* placingContext = nullptr)
        : assets(store), source(std::move(sourceName)), placedBy(placingContext) {}

    AssetStore& Assets() const { return assets; }
    const std::string& Source() const { return source; }
    // The context of the template whose node places this one as a part; null for an instance
    // built on its own. Its node path is the placing node's while this context is in use.
    LoadContext* PlacedBy() const { return placedBy; }

    // The node whose fields are being read, as a path inside the instance.
    const std::string& NodePath() const { return nodePath; }
    void SetNodePath(std::string path) { nodePath = std::move(path); }
    const std::string& FieldName() const { return fieldName; }
    void SetFieldName(std::string name) { fieldName = std::move(name); }
    // While an override is applied, messages say "override of node" for the node path, so the
    // author looks at the placing template's values rather than the part's.
    bool InOverride() const { return inOverride; }
    void SetInOverride(bool applying) { inOverride = applying; }

    // The root of the instance being built; references resolve relative to it.
    SceneObject* InstanceRoot() const { return instanceRoot; }
    void SetInstanceRoot(SceneObject* root) { instanceRoot = root; }

    // The files being built, from the outermost template to this one.
    std::vector<std::string> Files() const;
    // True when `file` is one of Files() (paths compared in their normal form): placing it would
    // make a part that places itself.
    bool IsBuilding(const std::string& file) const;

    // References are resolved once every node exists. The context remembers where the reference
    // was authored so that a broken one names its file, node and field.
    void Defer(std::function<void()> resolve);
    void ResolveDeferred();

    // "<file>: node '<path>'", after the placing chain for a part:
    // "<file>: node '<path>' places part '<part>': node '<path in the part>'".
    std::string Where() const;
    // Where(), then ", field '<field>': <what>".
    std::string Describe(const std::string& what) const;

  private:
    struct Deferred {
        std::string nodePath;
        std::string fieldName;
        bool inOverride = false;
        std::function<void()> resolve;
    };
    AssetStore& assets;
    std::string source;
    LoadContext* placedBy = nullptr;
    std::string nodePath;
    std::string fieldName;
    bool inOverride = false;
    SceneObject* instanceRoot = nullptr;
    std::vector<Deferred> deferred;
};

}  // namespace engine
