#include "engine/scene/scene_template.h"

#include <fstream>

#include "engine/scene/asset_store.h"
#include "engine/scene/load_error.h"

namespace engine {

std::shared_ptr<SceneTemplate> SceneTemplate::Load(AssetStore& store, const std::string& path) {
    std::ifstream in(store.Resolve(path));
    if (!in)
        throw LoadError(path + ": cannot open the file");
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(path + ": not valid JSON: " + e.what());
    }
    return FromJson(path, std::move(parsed));
}

std::shared_ptr<SceneTemplate> SceneTemplate::FromJson(std::string source, nlohmann::json root) {
    auto made = std::make_shared<SceneTemplate>();
    made->source = std::move(source);
    made->root = std::move(root);
    return made;
}

}  // namespace engine
