#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/asset_store.h"

namespace engine {
namespace {

// A file read ahead on another thread is what the first read returns, errors included; a later
// read goes to the file again.
TEST(AssetPrefetchTest, TheFirstReadTakesThePrefetchedResult) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("modshelf-prefetch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "catalog.json") << R"({"data": [1, 2, 3]})";
    AssetStore store(folder);
    store.PrefetchJson("catalog.json");
    store.PrefetchJson("absent.json");
    EXPECT_EQ(store.ReadJson("catalog.json"), nlohmann::json::parse(R"({"data": [1, 2, 3]})"));
    try {
        store.ReadJson("absent.json");
        ADD_FAILURE() << "no error for a missing prefetched file";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.json: cannot open the file"),
                  std::string::npos)
            << e.what();
    }
    std::ofstream(folder / "catalog.json") << R"({"data": []})";
    EXPECT_EQ(store.ReadJson("catalog.json"), nlohmann::json::parse(R"({"data": []})"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
