/*
 * Checks the file helpers against real files in a temporary folder: whole-file writes and copies,
 * folder creation, deletion, reading, name shortening and the sweep of leftover temporaries. Most
 * write and copy tests compare the folder's full listing as well as the contents, because a
 * temporary file left behind would show only there. The failure tests also check that the old
 * files are unchanged.
 */
#include "engine/storage/file_ops.h"

#include <sys/wait.h>
#include <unistd.h>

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
    // The length is given because the text holds a NUL: without it the string would end after
    // "PK". The CRLF and the 0xff byte would expose any text conversion.
    const std::string binary("PK\0\x03\x04\xff\n\r\n", 9);

    // Longer than the second content, so bytes left over from an overwrite in place would show.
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
    // A copy that treated the bytes as a C string would stop here.
    big[12345] = '\0';
    ASSERT_TRUE(WriteWholeFile(source, big));
    ASSERT_TRUE(WriteWholeFile(copy, "older"));

    ASSERT_TRUE(CopyWholeFile(source, copy, WriteDurability::Unsynced));
    EXPECT_EQ(ReadText(copy), big);

    FileResult missing = CopyWholeFile(folder / "none.mcpack", copy);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("none.mcpack"), std::string::npos) << missing.error;
    EXPECT_FALSE(CopyWholeFile(folder.Path(), copy));  // a folder is not copied
    // Neither failed copy, from a missing file or from a folder, may have touched the earlier
    // result.
    EXPECT_EQ(ReadText(copy), big);
    EXPECT_EQ(folder.Names(), (Names{"copy.mcpack", "source.mcpack"}));
}

struct FailedWriteCase {
    const char* name;
    // Also searched for in the error text, so the message must contain the path as given.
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
    // "inside" is itself a folder, so the case that targets it tries to put a file over a folder.
    // A temporary file for that write would land in "aFolder", which is why that listing is
    // checked too.
    std::filesystem::create_directories(folder / "aFolder/inside");
    Names before = folder.Names();

    FileResult result = WriteWholeFile(folder / GetParam().target, "new bytes");

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().target), std::string::npos) << result.error;
    EXPECT_EQ(folder.Names(), before);
    EXPECT_EQ(folder.Names(folder / "aFolder"), Names{"inside"}) << "temporary file left behind";
    EXPECT_EQ(ReadText(folder / "plain"), "untouched");
}

// In the first case the parent is a regular file, in the second it does not exist, and in the
// third the target is a folder.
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
    // The two existence checks tell kinds apart: a file is not a folder that exists, and a folder
    // is not a file that exists.
    EXPECT_FALSE(FolderExists(folder / "file"));
    EXPECT_FALSE(FileExists(folder / "a"));
}

TEST(FileOpsTest, DeleteRemovesFilesOnly) {
    TempFolder folder;
    auto file = folder.Write("addons/old.mcaddon", "old");

    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(DeleteFile(file)) << "a missing file is already deleted";
    // The folder is empty by now, so a plain remove call such as std::filesystem::remove would
    // delete it. The refusal has to come from a check of the kind.
    EXPECT_FALSE(DeleteFile(folder / "addons").ok) << "a folder must not be removed";
    EXPECT_TRUE(FolderExists(folder / "addons"));
}

TEST(FileOpsTest, ReadingAMissingFileOrAFolderIsAnError) {
    TempFolder folder;
    FileReadResult missing = ReadWholeFile(folder / "absent.bin");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("absent.bin"), std::string::npos) << missing.error;
    // Linux lets a folder be opened for reading and fails only at the read, so success at opening
    // is not enough.
    EXPECT_FALSE(ReadWholeFile(folder.Path()).ok);
    // Empty bytes alone do not mean failure; callers have to look at ok.
    FileReadResult empty = ReadWholeFile(folder.Write("empty", ""));
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.bytes, "");
}

TEST(FileOpsTest, ANewFileCopyNeverTakesThePlaceOfAnExistingFile) {
    TempFolder folder;
    const auto source = folder.Write("source.mcpack", "new bytes");
    const auto taken = folder.Write("out/Mod.mcpack", "the user's own file");

    const FileResult refused = CopyNewFile(source, taken);
    EXPECT_FALSE(refused.ok);
    // This flag separates a taken name from other failures, so a caller can try another name, as
    // the next copy does with "(1)".
    EXPECT_TRUE(refused.alreadyExists) << refused.error;
    EXPECT_EQ(ReadText(taken), "the user's own file");

    const FileResult copied = CopyNewFile(source, folder / "out/Mod (1).mcpack");
    ASSERT_TRUE(copied.ok) << copied.error;
    EXPECT_FALSE(copied.alreadyExists);
    EXPECT_EQ(ReadText(folder / "out/Mod (1).mcpack"), "new bytes");
    EXPECT_EQ(folder.Names(folder / "out"), (Names{"Mod (1).mcpack", "Mod.mcpack"}))
        << "no temporary file stays on either road";
}

// Limits count bytes, not characters. With a limit of 12, "Dragons .mcaddon" keeps its 8-byte
// extension and has 4 bytes left, giving "Drag.mcaddon". In the four-byte case, 14 less the 7 of
// the extension leaves 7: one emoji fits, and the second is dropped whole. An empty result means
// no usable name; broken UTF-8 gives it even when the name is within the limit.
TEST(FileOpsTest, LongFileNamesAreShortenedBeforeTheExtensionAndNeverInsideACharacter) {
    const std::string cyrillic = "\xd0\x96";       // one two-byte character
    const std::string emoji = "\xf0\x9f\x90\x89";  // one four-byte character
    struct Case {
        const char* name;
        std::string input;
        std::size_t maxBytes;
        std::string expected;
    };
    const Case cases[] = {
        {"fits", "Dragons .mcaddon", 16, "Dragons .mcaddon"},
        {"cut before the extension", "Dragons .mcaddon", 12, "Drag.mcaddon"},
        {"no extension", "Dragons", 4, "Drag"},
        {"a leading dot is not an extension", ".hidden", 3, ".hi"},
        {"never inside a two-byte character", "a" + cyrillic + cyrillic + ".x", 5,
         "a" + cyrillic + ".x"},
        {"never inside a four-byte character", emoji + emoji + ".mcpack", 14, emoji + ".mcpack"},
        {"the extension alone is too long", "a.mcaddon", 8, ""},
        {"nothing of the name would stay", emoji + ".x", 4, ""},
        {"not UTF-8", "bad\xff.mcpack", 8, ""},
        {"a cut-off character", "bad\xd0.mcpack", 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shortened = ShortenFileName(c.input, c.maxBytes);
        EXPECT_EQ(shortened, c.expected);
        EXPECT_LE(shortened.size(), c.maxBytes);
    }
    // The longest name an atomic write takes leaves room for its temporary file's name.
    TempFolder folder;
    // The input is 308 single-byte characters, so the cut can land exactly on the limit.
    const std::string longest =
        ShortenFileName(std::string(300, 'n') + ".mcaddon", kMaxAtomicFileNameBytes);
    ASSERT_EQ(longest.size(), kMaxAtomicFileNameBytes);
    EXPECT_TRUE(WriteWholeFile(folder / longest, "bytes").ok);
    EXPECT_EQ(folder.Names(), Names{longest});
}

TEST(FileOpsTest, TheFolderSweepRemovesOnlyStaleTemporariesOfTheAtomicWrites) {
    // A process id that is surely gone: a child that has exited and been reaped.
    pid_t gone = ::fork();
    // The child leaves at once without running exit handlers; otherwise it would carry on with the
    // tests as a second copy of the process.
    if (gone == 0)
        std::_Exit(0);
    // A failed fork gives -1, which waitpid would take to mean any child. The wait itself matters
    // too: until it is reaped, an exited child still holds its process id.
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getpid());
    TempFolder folder;
    // Temporaries are named as a dot, the target's name, ".tmp-", the writer's process id, a dash
    // and a number. Only names of that form whose process is gone may be removed, so each of the
    // later files breaks one of those conditions.
    folder.Write(".Dragons .mcaddon.tmp-" + dead + "-0", "part");
    folder.Write(".Cars (1).mcpack.tmp-" + dead + "-17", "part");
    folder.Write(".Mobs.mcpack.tmp-" + alive + "-2", "a running writer's");
    folder.Write(".notes.tmp-draft", "not of that naming");
    folder.Write("report.tmp-" + dead + "-0", "not hidden, so not ours");
    folder.Write("Dragons .mcaddon", "the user's file");

    EXPECT_EQ(RemoveStaleTemporariesIn(folder.Path()), 2);
    EXPECT_EQ(folder.Names(), (Names{".Mobs.mcpack.tmp-" + alive + "-2", ".notes.tmp-draft",
                                     "Dragons .mcaddon", "report.tmp-" + dead + "-0"}));
    // A missing folder counts as nothing to remove.
    EXPECT_EQ(RemoveStaleTemporariesIn(folder / "missing"), 0);
}

}  // namespace
}  // namespace engine
