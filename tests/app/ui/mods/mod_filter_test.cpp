/*
 * Runs a table of search and chip choices over one small list of mods and compares the ids that
 * ShownModIds returns, order included. The listings' text is folded beforehand, while each query
 * is passed as typed.
 */
#include "app/ui/pages/mods/mod_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/i18n/search_fold.h"

namespace {

using Ids = std::vector<std::int32_t>;

ModListing Listing(std::int32_t id, const std::string& text, const std::string& type,
                   const std::string& minimum) {
    return {id, engine::FoldForSearch(text), type, minimum};
}

// Search and chips narrow one list of shown ids together, keeping the list's own order.
TEST(ModFilterTest, SearchAndChipsTogetherPickTheShownIdsInListOrder) {
    // The ids are out of numeric order, so a result sorted by id would fail.
    const std::vector<ModListing> listings{
        Listing(6, "Pingüinos\nAves del hielo", "addon", "1.20.0"),
        Listing(0, "Ruby Tools\nTools of ruby", "addon", "1.20.50"),
        Listing(2, "Autumn Leaves\nTrees turn red, like rubies", "resource_pack", "1.20.0"),
        Listing(4, "Extra Recipes\nCraft more", "behaviour_pack", "1.21.20"),
        Listing(9, "Old entry\nNo version known", "resource_pack", ""),
    };
    struct Case {
        const char* name;
        ModFilterChoice choice;
        Ids shown;
    };
    // Fields left out keep their defaults. "ruby" misses mod 2, whose text has "rubies". With
    // player version 1.20.30, minimum 1.20.50 drops mod 0 and 1.21.20 drops mod 4; at 1.21.20 mod
    // 4 returns, since an equal version is enough.
    const std::vector<Case> cases{
        {"nothing chosen", {}, {6, 0, 2, 4, 9}},
        {"search, folded", {.query = "PINGUINO"}, {6}},
        {"search in the description", {.query = "rubies"}, {2}},
        {"search for a word in two", {.query = "ruby"}, {0}},
        {"no match", {.query = "dragons"}, {}},
        {"one type", {.resourcePacks = true}, {2, 9}},
        {"two types", {.addons = true, .behaviourPacks = true}, {6, 0, 4}},
        {"for my version: unknown minimum stays",
         {.forMyVersion = true, .playerVersion = "1.20.30"},
         {6, 2, 9}},
        {"for my version, newer game",
         {.forMyVersion = true, .playerVersion = "1.21.20"},
         {6, 0, 2, 4, 9}},
        {"everything at once",
         {.query = "e", .forMyVersion = true, .playerVersion = "1.20.30", .resourcePacks = true},
         {2, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownModIds(listings, c.choice), c.shown) << c.name;
}

}  // namespace
