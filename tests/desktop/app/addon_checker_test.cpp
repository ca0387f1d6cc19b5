#include <gtest/gtest.h>

#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "desktop/app/addon_checker.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;
    std::string data;
    // The Unix file mode stored with the entry (0: none, as archives from other systems have).
    std::uint32_t mode = 0;
};

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("modshelf_addons_" + std::to_string(::getpid()));
    TempFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
};

// Writes `entries` into a zip at `path`, deflated.
void WriteZip(const fs::path& path, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << error;
    for (const Entry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        ASSERT_NE(source, nullptr);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
        ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
        if (entry.mode != 0)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, entry.mode << 16);
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

Entry Manifest(const std::string& uuidEnd) {
    const std::string uuid = "00000000-0000-4000-8000-000000000";
    return {"manifest.json", R"({"format_version": 2,
        "header": {"name": "P", "description": "D", "uuid": ")" +
                                 uuid + uuidEnd + R"(a",
                   "version": [1, 0, 0], "min_engine_version": [1, 20, 0]},
        "modules": [{"type": "data", "uuid": ")" +
                                 uuid + uuidEnd + R"(b",
                     "version": [1, 0, 0]}]})"};
}

AssetProblems Check(const fs::path& archive) {
    AssetProblems problems;
    AddonChecker().Check(archive, archive.filename().string(), problems);
    return problems;
}

std::string Lines(const AssetProblems& problems) {
    std::string all;
    for (const auto& p : problems)
        all += p.Line() + "\n";
    return all;
}

// Whether one problem names `field` with a message holding `message`; and how many name it.
int Count(const AssetProblems& problems, const std::string& field, const std::string& message) {
    int n = 0;
    for (const auto& p : problems)
        n += p.field == field && p.message.find(message) != std::string::npos;
    return n;
}

// Names and kinds that an unpacker would turn into a file outside its folder, or into a link to
// anywhere, are refused one by one; the plain entries beside them are not named.
TEST(AddonChecker, RefusesEntriesThatWouldLandOutsideTheFolderOrAreNotPlainFiles) {
    TempFolder folder;
    struct Case {
        Entry entry;
        const char* message;  // empty: accepted
    };
    const std::vector<Case> cases{
        {{"../evil.txt", "x"}, "leaves the archive's folder"},
        {{"textures/../../evil.txt", "x"}, "leaves the archive's folder"},
        {{"textures/..", "x"}, "leaves the archive's folder"},
        {{"/etc/evil.txt", "x"}, "absolute path"},
        {{"C:/evil.txt", "x"}, "starts with a drive"},
        {{"C:\\evil.txt", "x"}, "starts with a drive"},
        {{"textures\\evil.png", "x"}, "backslash"},
        {{"link.png", "/etc/passwd", 0120777}, "symbolic link"},
        {{"pipe", "", 0010644}, "not a plain file or folder"},
        {{"textures/ok..png", "x", 0100644}, ""},
        {{"textures/", "", 0040755}, ""},
        {{"..texts/en_US.lang", "x"}, ""},
    };
    std::vector<Entry> entries{Manifest("01")};
    for (const Case& c : cases)
        entries.push_back(c.entry);
    const fs::path archive = folder.path / "Names.mcpack";
    WriteZip(archive, entries);
    const AssetProblems problems = Check(archive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.name);
        int named = 0;
        for (const auto& p : problems)
            named += p.field == c.entry.name;
        EXPECT_EQ(named, *c.message ? 1 : 0) << Lines(problems);
        if (*c.message) {
            EXPECT_EQ(Count(problems, c.entry.name, c.message), 1) << Lines(problems);
        }
    }
    EXPECT_EQ(problems.size(), 9u) << Lines(problems);
}

// A zip bomb: an entry that unpacks past any add-on's size, or packs far tighter than real
// files do. A small blank texture packs as tightly and is not one.
TEST(AddonChecker, RefusesEntriesOfImplausibleSizeOrCompression) {
    TempFolder folder;
    const fs::path archive = folder.path / "Bomb.mcpack";
    WriteZip(archive, {Manifest("02"),
                       {"huge.bin", std::string((64u << 20) + 1, '\0')},
                       {"dense.bin", std::string(2u << 20, 'a')},
                       {"blank.tga", std::string(64 * 64 * 4, '\0')}});
    const AssetProblems problems = Check(archive);
    EXPECT_EQ(Count(problems, "huge.bin", "more than the 64 MiB"), 1) << Lines(problems);
    EXPECT_EQ(Count(problems, "dense.bin", "more than 100 to 1"), 1) << Lines(problems);
    EXPECT_EQ(Count(problems, "archive", "more than 100 to 1"), 1) << Lines(problems);
    EXPECT_EQ(problems.size(), 3u) << Lines(problems);
}

// The sizes in an archive are claims. An entry that unpacks to more than it claims is caught
// while it unpacks, after one byte too many, not after the disk is full.
TEST(AddonChecker, AnEntryThatUnpacksToMoreThanItClaimsIsRefused) {
    TempFolder folder;
    const fs::path archive = folder.path / "Liar.mcpack";
    const std::string data(1u << 20, 'a');
    WriteZip(archive, {Manifest("03"), {"liar.bin", data}});
    // Rewrite the entry's unpacked size, in its local header and in the central directory, to 1000.
    std::string bytes;
    {
        std::ifstream in(archive, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto patch = [&](const std::string& signature, std::size_t sizeAt, std::size_t nameAt) {
        for (std::size_t at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 1)) {
            if (bytes.compare(at + nameAt, 8, "liar.bin") == 0) {
                const char claimed[4] = {static_cast<char>(1000 & 0xff), 1000 >> 8, 0, 0};
                bytes.replace(at + sizeAt, 4, claimed, 4);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(patch(std::string("PK\x03\x04", 4), 22, 30));
    ASSERT_TRUE(patch(std::string("PK\x01\x02", 4), 24, 46));
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;

    const AssetProblems problems = Check(archive);
    EXPECT_EQ(Count(problems, "liar.bin", "more than the 1000 bytes it claims"), 1)
        << Lines(problems);
    EXPECT_EQ(problems.size(), 1u) << Lines(problems);
}

// A manifest nested past 256 levels is one problem, whatever its depth: a few hundred bytes of
// deflated brackets used to unfold into a stack overflow.
TEST(AddonChecker, AManifestNestedTooDeeplyIsOneProblem) {
    TempFolder folder;
    struct Case {
        int levels;
        bool refused;
    };
    for (const Case c : {Case{100000, true}, Case{257, true}, Case{256, false}}) {
        SCOPED_TRACE(c.levels);
        // The nesting sits in a field the checker does not read; brackets in strings do not count.
        Entry manifest = Manifest("04");
        manifest.data.insert(1, "\"x\": \"[[[[{{{{\", \"deep\": " +
                                    std::string(static_cast<std::size_t>(c.levels - 1), '[') +
                                    std::string(static_cast<std::size_t>(c.levels - 1), ']') +
                                    ", ");
        const fs::path archive = folder.path / "Deep.mcpack";
        WriteZip(archive, {manifest});
        const AssetProblems problems = Check(archive);
        if (c.refused) {
            ASSERT_EQ(problems.size(), 1u) << Lines(problems);
            EXPECT_EQ(problems[0].Line(),
                      "Deep.mcpack: manifest.json: nested deeper than 256 levels");
        } else {
            EXPECT_TRUE(problems.empty()) << Lines(problems);
        }
    }
}

}  // namespace
}  // namespace desktop
