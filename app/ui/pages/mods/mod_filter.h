// ModFilter: which mods the list shows, and in which order, for the search text and the filter
// chips. Plain data and functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the filter knows of one mod.
struct ModListing {
    std::int32_t id = 0;
    // The title and the description in the current language, folded for search.
    std::string foldedText;
    std::string addonType;       // "addon", "resource_pack" or "behaviour_pack"
    std::string minGameVersion;  // "1.20.30"; empty when the catalog does not say
};

struct ModFilterChoice {
    // As the player typed it; folded before matching.
    std::string query;
    // Only the mods that work with `playerVersion` (those whose lowest version is unknown stay).
    bool forMyVersion = false;
    std::string playerVersion;
    // The add-on types to show; none chosen shows every type.
    bool addons = false;
    bool resourcePacks = false;
    bool behaviourPacks = false;
};

// The ids of `listings` that pass `choice`, in the order of `listings`.
std::vector<std::int32_t> ShownModIds(const std::vector<ModListing>& listings,
                                      const ModFilterChoice& choice);
