// ModImagesSO: one mod's screenshots, in the order the description page's pager shows them.
// Loaded with the start scene and read-only afterwards; UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
}

class ModImagesSO {
  public:
    // Pictures are asset paths under the packaged assets folder; an Image shows one by path.
    std::vector<std::string> data;

    int Count() const { return static_cast<int>(data.size()); }
    // The stored picture at `id`; throws std::out_of_range outside 0 <= id < Count().
    const std::string& GetByID(std::int32_t id) const;

    // The AssetStore loader for {"data": ["images/...png", ...]}; every picture must exist, so
    // a broken catalog fails when the scene is loaded. Throws engine::LoadError.
    static std::shared_ptr<ModImagesSO> Load(engine::AssetStore& store, const std::string& path);
};
