/*
 * Checks the save name derived from a mod's file name, the look-up of catalog records by id and
 * the text keys made from an id. The records are built in memory, so no loader or file takes part.
 * Names and ids that break the rules must throw rather than give a best guess.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/catalog/mod_description.h"
#include "app/catalog/mod_descriptions_so.h"
#include "app/catalog/mod_text_keys.h"

namespace {

TEST(ModDescriptionTest, SaveNameDropsThePrefixAndPutsASpaceBeforeTheLastDot) {
    struct Case {
        const char* fileName;
        const char* saveName;
    };
    // The save name is what follows the first underscore, with a space put before the last dot.
    // 4_Dragons.mcaddon loses "4_" and becomes "Dragons .mcaddon". The prefix need not be a
    // number, and the part between underscore and dot may be empty, as in a_.b.
    const Case cases[] = {
        {"4_Dragons.mcaddon", "Dragons .mcaddon"},
        {"12_Big_Cars.mcpack", "Big_Cars .mcpack"},   // only the first underscore goes
        {"123_Mobs.mcaddon", "Mobs .mcaddon"},        // a longer prefix goes as a whole
        {"7_Big.Cars.mcaddon", "Big.Cars .mcaddon"},  // the space goes before the last dot only
        {"4_x.y.z", "x.y .z"},
        {"a_.b", " .b"},
        {"4_Dragons.", "Dragons ."},
    };
    for (const Case& c : cases) {
        ModDescription mod{c.fileName};
        EXPECT_EQ(mod.GetSaveName(), c.saveName) << c.fileName;
        EXPECT_EQ(mod.GetFileName(), c.fileName);
    }
}

TEST(ModDescriptionTest, MalformedNamesHaveNoSaveName) {
    // A name needs at least one character before its first underscore and a dot somewhere after
    // it; each of these breaks one of the two.
    const char* names[] = {
        "Dragons.mcaddon",   // no underscore
        "_Dragons.mcaddon",  // underscore first
        "4_Dragons",         // no dot
        "4.x_Dragons",       // the only dot comes before the underscore
        "4_",                // nothing after the underscore
        "x",                 // one character
        "",
    };
    for (const char* name : names)
        EXPECT_THROW(ModDescription{name}.GetSaveName(), std::invalid_argument) << name;
}

TEST(ModDescriptionsSOTest, LookUpsReturnTheStoredRecordWithinBoundsOnly) {
    ModDescriptionsSO catalog;
    catalog.data = {{"0_A.mcaddon"}, {"1_B.mcaddon"}, {"2_C.mcaddon"}};
    catalog.subMods = {{"0_Sub.mcpack"}};

    // Addresses are compared, so the look-ups must return the stored record and not a copy.
    // Sub-mods have ids of their own, starting again at 0.
    EXPECT_EQ(&catalog.GetByID(0), &catalog.data[0]);
    EXPECT_EQ(&catalog.GetByID(2), &catalog.data[2]);
    EXPECT_EQ(&catalog.GetSubModByID(0), &catalog.subMods[0]);
    // 3 is the first id past the end, and the negative ids must not turn into large indexes on the
    // way.
    for (std::int32_t id : {-1, 3, INT32_MIN, INT32_MAX})
        EXPECT_THROW(catalog.GetByID(id), std::out_of_range) << id;
    for (std::int32_t id : {-1, 1})
        EXPECT_THROW(catalog.GetSubModByID(id), std::out_of_range) << id;
    EXPECT_THROW(ModDescriptionsSO().GetByID(0), std::out_of_range);
}

TEST(ModTextKeysTest, KeysEndInTheIdPlusOne) {
    EXPECT_EQ(ModTitleKey(0), "mod_title_1");
    EXPECT_EQ(ModDescriptionKey(0), "mod_descr_1");
    EXPECT_EQ(ModVersionsKey(0), "versions_1");
    EXPECT_EQ(ModTitleKey(9), "mod_title_10");
    EXPECT_EQ(ModDescriptionKey(9), "mod_descr_10");
    EXPECT_EQ(ModVersionsKey(9), "versions_10");
    // Adding one to INT32_MAX would overflow in 32 bits, so the sum has to be made in a wider
    // type.
    EXPECT_EQ(ModTitleKey(INT32_MAX), "mod_title_2147483648");
    EXPECT_EQ(kTranslationsTable, "Translations");
}

}  // namespace
