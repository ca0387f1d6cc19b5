#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/asset_store.h"
#include "engine/scene/json_nesting.h"

namespace engine {
namespace {

// The nesting is measured on the text: brackets in strings, escaped quotes included, do not
// count, and a text that is not JSON at all is left to the parser.
TEST(JsonNestingTest, CountsTheBracketsOfArraysAndObjectsOnly) {
    struct Case {
        const char* text;
        int levels;  // the deepest it reaches
    };
    for (const Case& c : {Case{"1", 0}, Case{"[]", 1}, Case{R"({"a": [{}]})", 3},
                          Case{R"(["[[[", "{{"])", 1}, Case{R"(["\"[[", "\\", [2]])", 2},
                          Case{R"([[]] [[[]]])", 3}, Case{"]]]]][[", 2}, Case{R"(["[)", 1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(JsonNestsWithin(c.text, c.levels));
        if (c.levels > 0) {
            EXPECT_FALSE(JsonNestsWithin(c.text, c.levels - 1));
        }
    }
}

// A file nested past the bound is a load error naming it, before any recursive walk sees it.
TEST(JsonNestingTest, TheAssetStoreRefusesAFileNestedTooDeeply) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("modshelf-nesting-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const int levels = AssetStore::kMaxJsonLevels;
    std::ofstream(folder / "ok.json") << std::string(levels, '[') << std::string(levels, ']');
    std::ofstream(folder / "deep.json") << std::string(100000, '[') << std::string(100000, ']');
    AssetStore store(folder);
    EXPECT_TRUE(store.ReadJson("ok.json").is_array());
    try {
        store.ReadJson("deep.json");
        ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()), "deep.json: nested deeper than 1024 levels");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
