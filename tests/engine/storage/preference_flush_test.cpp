// Flushes whose file work runs on a thread of its own while the store goes on or goes away.
#include "engine/log/log.h"
#include "engine/storage/preference_store.h"
#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace engine {
namespace {

using testing::TempFolder;

TEST(PreferenceFlushTest, AStartedFlushWritesTheEntriesOfItsStartThoughTheStoreChangesOrGoes) {
    TempFolder folder;
    const auto file = folder / "data/preferences.json";
    auto store = std::make_unique<PreferenceStore>(file);
    store->SetString("locale", "ru");
    store->SetFloat("soundLv", 0.5f);
    // The flush has to carry the entries as they are now: the store is changed and then destroyed
    // before anyone waits for it.
    PendingFlush flush = store->StartFlush();
    store->SetString("locale", "de");
    store.reset();

    // The outcome is known only here, after the store has gone.
    ASSERT_TRUE(flush.Wait());
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("locale"), "ru");
    EXPECT_EQ(reopened.GetFloat("soundLv"), 0.5f);
}

TEST(PreferenceFlushTest, FailuresAndRefusalsAreReportedWhenWaitedFor) {
    TempFolder folder;
    {
        // A nonzero return makes that step fail with the given errno. The sync comes before the
        // rename, so a failure here means preferences.json never appears.
        PreferenceStore store(folder / "preferences.json", [](FileStep step, const auto&) {
            return step == FileStep::Sync ? EIO : 0;
        });
        store.SetString("locale", "ru");
        log::CapturingSink logs;
        PendingFlush flush = store.StartFlush();
        const FileResult result = flush.Wait();
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(logs.Contains("Preferences: flush failed")) << "logged at the wait";
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json"));
    }
    {
        const auto file = folder.Write("preferences.json", R"({"format": 1, "entries": {}})");
        // The file is sound but cannot be read, so the store must not replace contents it has
        // never seen.
        PreferenceStore store(
            file, [](FileStep step, const auto&) { return step == FileStep::Read ? EACCES : 0; });
        log::CapturingSink logs;
        PendingFlush flush = store.StartFlush();
        // Checked ahead of Wait, because a refusal is settled when the flush starts; the wait then
        // only repeats it as a failed result.
        EXPECT_TRUE(logs.Contains("Preferences: flush refused")) << "known before any file work";
        EXPECT_FALSE(flush.Wait().ok);
    }
}

}  // namespace
}  // namespace engine
