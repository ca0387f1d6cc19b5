// ModDescription: one catalog record: the file name under which a mod's add-on ships, and what
// the list and the description page show of it besides its localized texts. Read-only data; any
// thread.
#pragma once

#include <cstdint>
#include <string>

struct ModDescription {
    // "<prefix>_<shown name>.<extension>": the prefix (at least one character) is dropped from
    // the save name.
    std::string fileName;

    // The fields below are filled by the catalog's generator; an older catalog without them
    // still loads, with each left empty (or 0).
    std::string cardPicture;  // asset path of the list card's picture
    std::string cardColour;   // "#rrggbb": the card's placeholder while its picture decodes
    std::string images;       // asset path of the mod's screenshot list
    // "addon" (resource and data modules), "resource_pack" or "behaviour_pack"; see the names
    // below.
    std::string addonType;
    std::string addonVersion;    // the add-on's own version, "1.2.0"
    std::int64_t fileSize = 0;   // bytes of the shipped archive
    std::string minGameVersion;  // the lowest game version it works with, "1.20.30"
    std::string updated;         // the date of its last update, "YYYY-MM-DD"

    static constexpr const char* kAddon = "addon";
    static constexpr const char* kResourcePack = "resource_pack";
    static constexpr const char* kBehaviourPack = "behaviour_pack";

    const std::string& GetFileName() const { return fileName; }

    // The name the add-on is saved under: everything after the first underscore, with one space
    // put before the last dot ("4_Dragons.mcaddon" gives "Dragons .mcaddon"). Throws
    // std::invalid_argument when the name is shorter than 2 characters, has no underscore or
    // starts with one, or has no dot after the first underscore.
    std::string GetSaveName() const;
};
