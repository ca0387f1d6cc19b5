#include "engine/scene/asset_store.h"

namespace engine {

AssetStore::AssetStore(std::filesystem::path assetsRoot) : root(std::move(assetsRoot)) {}

}  // namespace engine
