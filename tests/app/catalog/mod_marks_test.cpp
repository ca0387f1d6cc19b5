#include "app/catalog/mod_marks.h"

#include <gtest/gtest.h>

#include "engine/storage/preference_store.h"
#include "tests/engine/storage/temp_folder.h"

namespace {

// Marks are written at once and read again by the next run, as a restart does.
TEST(ModMarksTest, MarksSurviveARestartAndTellWhenTheShippedAddOnIsNewer) {
    engine::testing::TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        engine::PreferenceStore preferences(file);
        ModMarks marks(preferences);
        marks.Record(3, "1.2.0", "2026-12-26T12:00:00Z");
        marks.Record(7, "2.0.0", "2026-12-26T12:05:00Z");
        marks.Record(3, "1.2.1", "2026-12-26T12:10:00Z");  // saved again: the newer mark wins
        // No flush of the store here: the app may be killed before it quits.
    }
    engine::PreferenceStore preferences(file);
    const ModMarks marks(preferences);
    ASSERT_TRUE(marks.Find(3));
    EXPECT_EQ(marks.Find(3)->addonVersion, "1.2.1");
    EXPECT_EQ(marks.Find(3)->time, "2026-12-26T12:10:00Z");
    ASSERT_TRUE(marks.Find(7));
    EXPECT_FALSE(marks.Find(0));
    EXPECT_TRUE(marks.HasUpdate(3, "1.10.0"));
    EXPECT_FALSE(marks.HasUpdate(3, "1.2.1"));
    EXPECT_FALSE(marks.HasUpdate(7, "1.9.9"));
    EXPECT_FALSE(marks.HasUpdate(0, "9.0.0"));  // never saved: nothing to update
    EXPECT_FALSE(marks.HasUpdate(7, ""));       // a catalog without versions
}

// A damaged value loses no other preference and gives no marks; damaged entries are skipped.
TEST(ModMarksTest, ADamagedValueReadsAsNoMarksOrSkipsTheDamagedEntries) {
    engine::testing::TempFolder folder;
    engine::PreferenceStore preferences(folder / "preferences.json");
    preferences.SetString(ModMarks::kPreferenceKey, "{not json");
    EXPECT_FALSE(ModMarks(preferences).Find(0));
    preferences.SetString(ModMarks::kPreferenceKey,
                          R"({"-1": {}, "x": {}, "2": 5, "4": {"version": 1, "time": "t"}})");
    const ModMarks marks(preferences);
    EXPECT_FALSE(marks.Find(2));
    ASSERT_TRUE(marks.Find(4));
    EXPECT_EQ(marks.Find(4)->addonVersion, "");
}

}  // namespace
