/*
 * Maps files from a temporary folder and compares the view with the bytes written, then goes
 * through paths that must be refused. A refusal is a null result plus an error text with both the
 * reason and the path.
 */
#include "engine/storage/mapped_file.h"

#include <string>

#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::TempFolder;

// A mapped file shows the file's bytes; what cannot be mapped says why and names the file, as a
// read would.
TEST(MappedFileTest, MapsAFileAndNamesWhatCannotBeMapped) {
    TempFolder folder;
    std::string error;
    const std::string text = "key,en\nsaved,\"Saved, at last\"\n";
    auto mapped = MappedFile::Open(folder.Write("table.csv", text), error);
    ASSERT_NE(mapped, nullptr) << error;
    EXPECT_EQ(mapped->Bytes(), text);

    // mmap rejects a length of zero, so an empty file is a case of its own.
    auto empty = MappedFile::Open(folder.Write("empty", ""), error);
    ASSERT_NE(empty, nullptr) << error;
    EXPECT_EQ(empty->Size(), 0u);

    struct Case {
        std::filesystem::path path;
        std::size_t maxBytes;
        const char* says;
    };
    // The table is 30 bytes long, so a limit of 8 refuses it.
    const Case cases[] = {
        {folder / "absent.csv", MappedFile::kMaxBytes, "cannot open"},
        {folder.Path(), MappedFile::kMaxBytes, "it is a folder"},
        {folder / "table.csv", 8, "larger than 8 bytes"},
    };
    for (const Case& c : cases) {
        // Text left from the previous case could otherwise satisfy the searches below.
        error.clear();
        EXPECT_EQ(MappedFile::Open(c.path, error, c.maxBytes), nullptr) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
