/*
 * Wraps parsed JSON in a shared template: Load reads it through the store and hands it to
 * FromJson, which moves it in without checking its node structure.
 */
#include "engine/scene/scene_template.h"

#include "engine/scene/asset_store.h"
#include "engine/scene/load_error.h"

namespace engine {

std::shared_ptr<SceneTemplate> SceneTemplate::Load(AssetStore& store, const std::string& path) {
    return FromJson(path, store.ReadJson(path));
}

std::shared_ptr<SceneTemplate> SceneTemplate::FromJson(std::string source, nlohmann::json root) {
    auto made = std::make_shared<SceneTemplate>();
    made->source = std::move(source);
    made->root = std::move(root);
    return made;
}

}  // namespace engine
