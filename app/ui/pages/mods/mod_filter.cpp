/*
 * Filters the mod listings by search text, add-on type and game version. The query is folded once,
 * before the loop, to compare with text that is already folded, and a listing is kept only when it
 * passes all three tests.
 */
#include "app/ui/pages/mods/mod_filter.h"

#include "app/catalog/game_version.h"
#include "app/catalog/mod_description.h"
#include "engine/i18n/search_fold.h"

namespace {

// The chosen types add up: with add-ons and resource packs on, both pass and behaviour packs do
// not.
bool TypeChosen(const ModFilterChoice& choice, const std::string& type) {
    if (!choice.addons && !choice.resourcePacks && !choice.behaviourPacks)
        return true;
    return (choice.addons && type == ModDescription::kAddon) ||
           (choice.resourcePacks && type == ModDescription::kResourcePack) ||
           (choice.behaviourPacks && type == ModDescription::kBehaviourPack);
}

}  // namespace

std::vector<std::int32_t> ShownModIds(const std::vector<ModListing>& listings,
                                      const ModFilterChoice& choice) {
    const std::string query = engine::FoldForSearch(choice.query);
    std::vector<std::int32_t> shown;
    for (const ModListing& listing : listings) {
        if (!engine::MatchesSearch(listing.foldedText, query) ||
            !TypeChosen(choice, listing.addonType)) {
            continue;
        }
        // A mod whose fit cannot be told is not hidden for it: it may well work.
        if (choice.forMyVersion &&
            FitFor(listing.minGameVersion, choice.playerVersion) == VersionFit::NeedsNewer) {
            continue;
        }
        shown.push_back(listing.id);
    }
    return shown;
}
