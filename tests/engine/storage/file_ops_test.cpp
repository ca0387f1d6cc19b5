#include "engine/storage/file_ops.h"

#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::ReadText;
using testing::TempFolder;
using Names = std::vector<std::string>;

TEST(FileOpsTest, WholeFileWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    auto file = folder / "mod.mcaddon";
    const std::string binary("PK\0\x03\x04\xff\n\r\n", 9);

    ASSERT_TRUE(WriteWholeFile(file, "first, longer content"));
    ASSERT_TRUE(WriteWholeFile(file, binary));

    EXPECT_EQ(ReadText(file), binary);
    EXPECT_EQ(folder.Names(), Names{"mod.mcaddon"});
    FileReadResult read = ReadWholeFile(file);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.bytes, binary);
}

TEST(FileOpsTest, WholeFileCopyReplacesTheFileAndAFailedOneKeepsTheOld) {
    TempFolder folder;
    auto source = folder / "source.mcpack";
    auto copy = folder / "copy.mcpack";
    std::string big(3 << 20, 'x');  // larger than one buffer of the fallback road
    big[12345] = '\0';
    ASSERT_TRUE(WriteWholeFile(source, big));
    ASSERT_TRUE(WriteWholeFile(copy, "older"));

    ASSERT_TRUE(CopyWholeFile(source, copy, WriteDurability::Unsynced));
    EXPECT_EQ(ReadText(copy), big);

    FileResult missing = CopyWholeFile(folder / "none.mcpack", copy);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("none.mcpack"), std::string::npos) << missing.error;
    EXPECT_FALSE(CopyWholeFile(folder.Path(), copy));  // a folder is not copied
    EXPECT_EQ(ReadText(copy), big);
    EXPECT_EQ(folder.Names(), (Names{"copy.mcpack", "source.mcpack"}));
}

struct FailedWriteCase {
    const char* name;
    const char* target;  // inside the case's folder
};
void PrintTo(const FailedWriteCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedWholeFileWriteTest : public ::testing::TestWithParam<FailedWriteCase> {};

// Tests run as root, where permission bits do not stop a write; each case fails for a reason
// root cannot get past.
TEST_P(FailedWholeFileWriteTest, ReportsTheErrorAndLeavesTheFolderAsItWas) {
    TempFolder folder;
    folder.Write("plain", "untouched");
    std::filesystem::create_directories(folder / "aFolder/inside");
    Names before = folder.Names();

    FileResult result = WriteWholeFile(folder / GetParam().target, "new bytes");

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().target), std::string::npos) << result.error;
    EXPECT_EQ(folder.Names(), before);
    EXPECT_EQ(folder.Names(folder / "aFolder"), Names{"inside"}) << "temporary file left behind";
    EXPECT_EQ(ReadText(folder / "plain"), "untouched");
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedWholeFileWriteTest,
                         ::testing::Values(FailedWriteCase{"UnderARegularFile", "plain/x.bin"},
                                           FailedWriteCase{"MissingFolder", "absent/x.bin"},
                                           FailedWriteCase{"OverAFolder", "aFolder/inside"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(FileOpsTest, FoldersAreCreatedWithTheirParentsButNotOverAFile) {
    TempFolder folder;
    folder.Write("file", "x");

    EXPECT_TRUE(CreateFolder(folder / "a/b/c"));
    EXPECT_TRUE(FolderExists(folder / "a/b/c"));
    EXPECT_TRUE(CreateFolder(folder / "a/b/c")) << "an existing folder is fine";
    EXPECT_FALSE(CreateFolder(folder / "file").ok);
    EXPECT_FALSE(CreateFolder(folder / "file/sub").ok);
    EXPECT_FALSE(FolderExists(folder / "file"));
    EXPECT_FALSE(FileExists(folder / "a"));
}

TEST(FileOpsTest, DeleteRemovesFilesOnly) {
    TempFolder folder;
    auto file = folder.Write("addons/old.mcaddon", "old");

    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(DeleteFile(file)) << "a missing file is already deleted";
    EXPECT_FALSE(DeleteFile(folder / "addons").ok) << "a folder must not be removed";
    EXPECT_TRUE(FolderExists(folder / "addons"));
}

TEST(FileOpsTest, ReadingAMissingFileOrAFolderIsAnError) {
    TempFolder folder;
    FileReadResult missing = ReadWholeFile(folder / "absent.bin");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("absent.bin"), std::string::npos) << missing.error;
    EXPECT_FALSE(ReadWholeFile(folder.Path()).ok);
    FileReadResult empty = ReadWholeFile(folder.Write("empty", ""));
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.bytes, "");
}

}  // namespace
}  // namespace engine
