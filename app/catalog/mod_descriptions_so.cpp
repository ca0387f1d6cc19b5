#include "app/catalog/mod_descriptions_so.h"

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

std::vector<ModDescription> ReadList(const std::string& source, const nlohmann::json& list,
                                     const std::string& listName) {
    if (!list.is_array())
        throw engine::LoadError(source + ": \"" + listName + "\" must be a list");
    std::vector<ModDescription> records;
    records.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        std::string where = source + ": " + listName + "[" + std::to_string(i) + "]";
        if (!entry.is_object())
            throw engine::LoadError(where + " must be an object");
        for (const auto& [key, value] : entry.items()) {
            (void)value;
            if (key != "fileName")
                throw engine::LoadError(where + ": unknown key '" + key + "'");
        }
        if (!entry.contains("fileName") || !entry["fileName"].is_string())
            throw engine::LoadError(where + ": \"fileName\" must be a string");
        records.push_back(ModDescription{entry["fileName"].get<std::string>()});
    }
    return records;
}

}  // namespace

const ModDescription& ModDescriptionsSO::GetByID(std::int32_t id) const {
    return At(data, id, "the catalog");
}

const ModDescription& ModDescriptionsSO::GetSubModByID(std::int32_t id) const {
    return At(subMods, id, "the sub-mods");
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
