// ModDescriptionsSO: the catalog data asset, the mods in id order and a second list of records.
// Loaded once with the start scene and read-only afterwards; UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/catalog/mod_description.h"

namespace engine {
class AssetStore;
}

class ModDescriptionsSO {
  public:
    std::vector<ModDescription> data;     // position = mod id
    std::vector<ModDescription> subMods;  // looked up by position; no page reads it

    // The stored record at `id` (not a copy); throws std::out_of_range for any id outside
    // 0 <= id < data.size(), negative ones included.
    const ModDescription& GetByID(std::int32_t id) const;
    const ModDescription& GetSubModByID(std::int32_t id) const;

    // Up to `count` mod ids, the most recently updated first: by "updated" (dates compare as
    // text, "YYYY-MM-DD"), a record without a date after every dated one, and on the same date
    // the higher id first. A negative count gives none.
    std::vector<std::int32_t> NewestFirst(std::int32_t count) const;

    // Reads {"data": [{"fileName": "...", ...}], "subMods": [...]}; "subMods" may be left out,
    // and of a record only "fileName" is needed: the other keys are the fields of
    // ModDescription, texts but "fileSize" (a whole number of bytes, not negative). Throws
    // engine::LoadError naming `source`, the entry and the key that is wrong.
    static std::shared_ptr<ModDescriptionsSO> FromJson(const std::string& source,
                                                       const nlohmann::json& root);
    // The AssetStore loader: reads and parses `path` under the store's root.
    static std::shared_ptr<ModDescriptionsSO> Load(engine::AssetStore& store,
                                                   const std::string& path);
};
