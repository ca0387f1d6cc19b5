// SceneTemplate: an authored tree of nodes (the start scene or a page template), kept as parsed
// JSON and built anew for each instance. Immutable once loaded; UI thread only.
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

}  // namespace engine
