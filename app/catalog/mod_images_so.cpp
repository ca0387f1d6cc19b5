/*
 * Turns a JSON list of picture paths into a shared object and answers look-ups by position. Load
 * checks each entry before adding it and throws at the first bad one, so a caller never receives a
 * partly filled list.
 */
#include "app/catalog/mod_images_so.h"

#include <filesystem>
#include <stdexcept>

#include "engine/scene/asset_store.h"

const std::string& ModImagesSO::GetByID(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= data.size())
        throw std::out_of_range("ModImagesSO.GetByID: picture " + std::to_string(id) +
                                " is outside 0.." + std::to_string(data.size()));
    return data[static_cast<std::size_t>(id)];
}

std::shared_ptr<ModImagesSO> ModImagesSO::Load(engine::AssetStore& store, const std::string& path) {
    nlohmann::json root = store.ReadJson(path);
    // The order matters: operator[] on this non-const value would insert a null "data" if the key
    // were absent.
    if (!root.is_object() || !root.contains("data") || !root["data"].is_array())
        throw engine::LoadError(path + ": a screenshot list needs \"data\": [picture paths]");
    auto made = std::make_shared<ModImagesSO>();
    for (const auto& entry : root["data"]) {
        if (!entry.is_string())
            throw engine::LoadError(path + ": every picture is an asset path");
        std::string picture = entry.get<std::string>();
        // The resolved location is tested, but the path is stored as written.
        if (!std::filesystem::is_regular_file(store.Resolve(picture)))
            throw engine::LoadError(path + ": no picture at '" + picture + "'");
        made->data.push_back(std::move(picture));
    }
    return made;
}
