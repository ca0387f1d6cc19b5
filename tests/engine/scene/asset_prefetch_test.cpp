#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/scene/asset_store.h"

namespace engine {
namespace {

// A text asset that remembers the thread that read it.
struct Note {
    std::string text;
    std::thread::id readOn;
};

struct AssetPrefetchTest : ::testing::Test {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("modshelf-prefetch-" + std::to_string(::getpid()));
    AssetStore store{folder};
    std::atomic<int> reads{0};

    AssetPrefetchTest() {
        std::filesystem::create_directories(folder);
        store.RegisterFileLoader<Note>([this](const AssetStore& files, const std::string& path) {
            ++reads;
            return std::make_shared<Note>(
                Note{files.ReadJson(path).get<std::string>(), std::this_thread::get_id()});
        });
    }
    ~AssetPrefetchTest() override { std::filesystem::remove_all(folder); }
};

// The loader runs off the calling thread, once: the load hands back that very object and caches
// it.
TEST_F(AssetPrefetchTest, TheLoadTakesTheObjectThePrefetchBuilt) {
    std::ofstream(folder / "note.json") << R"("ahead")";
    store.Prefetch<Note>("note.json");
    store.Prefetch<Note>("note.json");  // already under way
    const std::shared_ptr<Note> note = store.Load<Note>("note.json");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "ahead");
    EXPECT_NE(note->readOn, std::this_thread::get_id());
    EXPECT_EQ(store.Load<Note>("note.json"), note);
    store.Prefetch<Note>("note.json");  // loaded already: nothing to do
    EXPECT_EQ(store.Load<Note>("note.json"), note);
    EXPECT_EQ(reads.load(), 1);
}

// A prefetch that fails reports its error at the load; the next load reads the file again.
TEST_F(AssetPrefetchTest, AFailedPrefetchFailsTheLoadAndALaterLoadRetries) {
    store.Prefetch<Note>("absent.json");
    try {
        store.Load<Note>("absent.json");
        ADD_FAILURE() << "no error for a missing prefetched file";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.json: cannot open the file"),
                  std::string::npos)
            << e.what();
    }
    std::ofstream(folder / "absent.json") << R"("here now")";
    EXPECT_EQ(store.Load<Note>("absent.json")->text, "here now");
}

// A loader's own failure on the thread (here a type error) still names the asset.
TEST_F(AssetPrefetchTest, ALoaderFailureOnTheThreadNamesTheAsset) {
    std::ofstream(folder / "number.json") << "12";
    store.Prefetch<Note>("number.json");
    try {
        store.Load<Note>("number.json");
        ADD_FAILURE() << "no error for a number where a text was read";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("number.json: ", 0), 0u) << e.what();
    }
}

// Only a loader that reads nothing but its file may run on another thread.
TEST(AssetPrefetchRule, AnAssetWithoutAFileLoaderIsNotPrefetched) {
    AssetStore store(std::filesystem::temp_directory_path());
    store.RegisterLoader<Note>([](AssetStore&, const std::string&) { return nullptr; });
    EXPECT_THROW(store.Prefetch<Note>("note.json"), LoadError);
}

}  // namespace
}  // namespace engine
