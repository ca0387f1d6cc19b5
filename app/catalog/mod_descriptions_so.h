// ModDescriptionsSO: the catalog data asset, the mods in id order and a second list of records.
// Read on the start's prefetch thread, then handed to the UI thread, which alone uses it; read-only
// once loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <string_view>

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
    // ModDescription, texts but "fileSize" (a whole number of bytes, not negative). The records
    // are built as the text is read, with no parsed copy of it. Throws engine::LoadError naming
    // `source`, the entry and the key that is wrong.
    static std::shared_ptr<ModDescriptionsSO> FromJsonText(const std::string& source,
                                                           std::string_view text);
    // The AssetStore file loader: reads `path` under the store's root. Touches nothing but the
    // file, so it may run on any thread.
    static std::shared_ptr<ModDescriptionsSO> Load(const engine::AssetStore& store,
                                                   const std::string& path);
};
