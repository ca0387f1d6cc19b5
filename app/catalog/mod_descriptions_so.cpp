#include "app/catalog/mod_descriptions_so.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/scene/asset_store.h"
#include "engine/scene/load_error.h"

namespace {

const ModDescription& At(const std::vector<ModDescription>& list, std::int32_t id,
                         const char* listName) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) {
        throw std::out_of_range(std::string("Mod id ") + std::to_string(id) + " is outside " +
                                listName + " (" + std::to_string(list.size()) + " records)");
    }
    return list[static_cast<std::size_t>(id)];
}

// The text keys of a record besides "fileName", read the same way.
struct TextKey {
    const char* key;
    std::string ModDescription::*field;
};
const TextKey kTextKeys[] = {
    {"cardPicture", &ModDescription::cardPicture},
    {"cardColour", &ModDescription::cardColour},
    {"images", &ModDescription::images},
    {"addonType", &ModDescription::addonType},
    {"addonVersion", &ModDescription::addonVersion},
    {"minGameVersion", &ModDescription::minGameVersion},
    {"updated", &ModDescription::updated},
};

ModDescription ReadRecord(const std::string& where, const nlohmann::json& entry) {
    if (!entry.is_object())
        throw engine::LoadError(where + " must be an object");
    ModDescription record;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        // Named, not a structured binding: the lambda below captures it, which clang 14 refuses.
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        if (key == "fileName")
            continue;
        if (key == "fileSize") {
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
                throw engine::LoadError(where + ": \"fileSize\" must be a whole number of bytes");
            record.fileSize = value.get<std::int64_t>();
            continue;
        }
        const auto* text = std::find_if(std::begin(kTextKeys), std::end(kTextKeys),
                                        [&key](const TextKey& k) { return key == k.key; });
        if (text == std::end(kTextKeys))
            throw engine::LoadError(where + ": unknown key '" + key + "'");
        if (!value.is_string())
            throw engine::LoadError(where + ": \"" + key + "\" must be a string");
        record.*(text->field) = value.get<std::string>();
    }
    if (!entry.contains("fileName") || !entry["fileName"].is_string())
        throw engine::LoadError(where + ": \"fileName\" must be a string");
    record.fileName = entry["fileName"].get<std::string>();
    return record;
}

std::vector<ModDescription> ReadList(const std::string& source, const nlohmann::json& list,
                                     const std::string& listName) {
    if (!list.is_array())
        throw engine::LoadError(source + ": \"" + listName + "\" must be a list");
    std::vector<ModDescription> records;
    records.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        records.push_back(
            ReadRecord(source + ": " + listName + "[" + std::to_string(i) + "]", list[i]));
    return records;
}

}  // namespace

const ModDescription& ModDescriptionsSO::GetByID(std::int32_t id) const {
    return At(data, id, "the catalog");
}

const ModDescription& ModDescriptionsSO::GetSubModByID(std::int32_t id) const {
    return At(subMods, id, "the sub-mods");
}

std::vector<std::int32_t> ModDescriptionsSO::NewestFirst(std::int32_t count) const {
    std::vector<std::int32_t> ids(data.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<std::int32_t>(i);
    // Descending by (date, id): an empty date sorts below every real one.
    auto newer = [this](std::int32_t a, std::int32_t b) {
        const std::string& da = data[static_cast<std::size_t>(a)].updated;
        const std::string& db = data[static_cast<std::size_t>(b)].updated;
        return da != db ? da > db : a > b;
    };
    const std::size_t keep = count <= 0 ? 0 : std::min(ids.size(), static_cast<std::size_t>(count));
    std::partial_sort(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(keep), ids.end(),
                      newer);
    ids.resize(keep);
    return ids;
}

std::shared_ptr<ModDescriptionsSO> ModDescriptionsSO::FromJson(const std::string& source,
                                                               const nlohmann::json& root) {
    if (!root.is_object())
        throw engine::LoadError(source + ": the catalog must be an object");
    for (const auto& [key, value] : root.items()) {
        (void)value;
        if (key != "data" && key != "subMods")
            throw engine::LoadError(source + ": unknown key '" + key + "'");
    }
    if (!root.contains("data"))
        throw engine::LoadError(source + ": the catalog needs \"data\"");
    auto made = std::make_shared<ModDescriptionsSO>();
    made->data = ReadList(source, root["data"], "data");
    if (root.contains("subMods"))
        made->subMods = ReadList(source, root["subMods"], "subMods");
    return made;
}

std::shared_ptr<ModDescriptionsSO> ModDescriptionsSO::Load(engine::AssetStore& store,
                                                           const std::string& path) {
    return FromJson(path, store.ReadJson(path));
}
