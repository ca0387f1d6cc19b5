// SceneTemplate: an authored tree of nodes (the start scene, a page template or a part), kept as
// parsed JSON and built anew for each instance. PartOverrides: the per-instance values a part is
// placed with. Immutable once loaded; UI thread only.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class AssetStore;

struct SceneTemplate {
    std::string source;  // the file it came from, for messages
    nlohmann::json root;

    // Reads and parses `path` (relative to the store's root); throws LoadError.
    static std::shared_ptr<SceneTemplate> Load(AssetStore& store, const std::string& path);
    static std::shared_ptr<SceneTemplate> FromJson(std::string source, nlohmann::json root);
};

// Values that replace what a part authors, for one instance of it: the same form as the
// "overrides" of a node that places the part in a template (docs/templates.md). A node is named
// by its path inside the part ("" for the part's root); a key is "name", "active",
// "rect.<key>", "<Component>.<field>" or "children" (nodes appended to the node's children).
class PartOverrides {
  public:
    // Sets `key` of the node at `nodePath`; a value of the wrong kind fails when the part is
    // built, with the message an authored override gets.
    PartOverrides& Set(const std::string& nodePath, const std::string& key, nlohmann::json value) {
        values[nodePath][key] = std::move(value);
        return *this;
    }
    const nlohmann::json& Json() const { return values; }

  private:
    nlohmann::json values = nlohmann::json::object();
};

}  // namespace engine
