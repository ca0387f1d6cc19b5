#include "engine/scene/asset_store.h"

#include <fstream>

namespace engine {

AssetStore::AssetStore(std::filesystem::path assetsRoot) : root(std::move(assetsRoot)) {}

nlohmann::json AssetStore::ReadJson(const std::string& path) const {
    std::ifstream in(Resolve(path));
    if (!in)
        throw LoadError(path + ": cannot open the file");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(path + ": not valid JSON: " + e.what());
    }
}

}  // namespace engine
