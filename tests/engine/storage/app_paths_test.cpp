/*
 * Checks how the app's data, assets and downloads folders are chosen from explicit overrides,
 * environment values and what exists on disk. The environment is passed in as a plain struct, so
 * the tests never touch the real process environment. Where the choice depends on existing files,
 * a temporary folder holds the tree. The last group tests the parser of the XDG user folders file
 * on text alone.
 */
#include "engine/storage/app_paths.h"

#include "tests/engine/storage/temp_folder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// Relative overrides are joined to the working folder and normalised: "../dl" from "/work/here"
// gives "/work/dl". The XDG value is set only to show that an override beats it.
TEST(AppPathsTest, OverridesWinAndAreMadeAbsolute) {
    PathEnvironment environment;
    environment.home = "/home/u";
    environment.workingFolder = "/work/here";
    environment.xdgDataHome = "/xdg/data";
    AppPaths paths = ResolveAppPaths({"data", "/opt/assets/", "../dl"}, environment);
    EXPECT_EQ(paths.appDataFolder, "/work/here/data");
    // An absolute override keeps its trailing slash; "/opt/assets" would not compare equal.
    EXPECT_EQ(paths.packagedAssetsFolder, "/opt/assets/");
    EXPECT_EQ(paths.downloadsFolder, "/work/dl");
}

struct DataFolderCase {
    const char* name;
    // No value means the variable is unset.
    std::optional<std::string> xdgDataHome;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type. It makes a failure print the case's name.
void PrintTo(const DataFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFolderTest : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolderTest, FollowsXdg) {
    PathEnvironment environment;
    environment.home = "/home/u";
    environment.workingFolder = "/cwd";
    environment.xdgDataHome = GetParam().xdgDataHome;
    EXPECT_EQ(ResolveAppPaths({}, environment).appDataFolder, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderTest,
    ::testing::Values(DataFolderCase{"XdgDataHome", "/xdg/data", "/xdg/data/modshelf"},
                      DataFolderCase{"Unset", std::nullopt, "/home/u/.local/share/modshelf"},
                      // XDG says a relative value is invalid and must be ignored.
                      DataFolderCase{"Relative", "rel/data", "/home/u/.local/share/modshelf"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(AppPathsTest, AssetsBesideTheBinaryThenInTheInstalledShareFolderElseInTheWorkingFolder) {
    TempFolder folder;
    fs::create_directories(folder / "bin/assets");
    fs::create_directories(folder / "other");
    // An installed tree (a package unpacked anywhere) and one whose program is not in "bin".
    fs::create_directories(folder / "root/usr/bin");
    fs::create_directories(folder / "root/usr/share/modshelf");
    // A decoy: this share folder lies where an installed tree would have it, but the program is in
    // "libexec" and not in "bin", so it must not be picked.
    fs::create_directories(folder / "lib/share/modshelf");
    PathEnvironment environment;
    environment.home = "/home/u";
    // This folder is never created, so the fallback is expected even where no assets exist.
    environment.workingFolder = folder / "cwd";

    const struct {
        fs::path executable;
        fs::path assets;
    } cases[] = {
        {folder / "bin/modshelf", folder / "bin/assets"},
        {folder / "root/usr/bin/modshelf", folder / "root/usr/share/modshelf"},
        {folder / "lib/libexec/modshelf", folder / "cwd/assets"},
        {folder / "other/modshelf", folder / "cwd/assets"},
    };
    for (const auto& c : cases) {
        environment.executable = c.executable;
        EXPECT_EQ(ResolveAppPaths({}, environment).packagedAssetsFolder, c.assets) << c.executable;
    }
}

// The steps build on each other: each adds a source that must win over the one before, which stays
// in place.
TEST(AppPathsTest, DownloadsFromUserDirsElseHomeDownloads) {
    TempFolder folder;
    PathEnvironment environment;
    environment.home = folder / "home";
    environment.workingFolder = "/cwd";

    EXPECT_EQ(ResolveAppPaths({}, environment).downloadsFolder, folder / "home/Downloads");
    folder.Write("home/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Telechargements\"\n");
    EXPECT_EQ(ResolveAppPaths({}, environment).downloadsFolder, folder / "home/Telechargements");
    // With a config folder set, its file is read instead of the one under "home/.config", which
    // still names another folder.
    environment.xdgConfigHome = (folder / "config").string();
    folder.Write("config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"/data/dl\"\n");
    EXPECT_EQ(ResolveAppPaths({}, environment).downloadsFolder, "/data/dl");
}

struct UserDirCase {
    const char* name;
    const char* text;
    // No value means the text has no usable entry for the download folder.
    std::optional<fs::path> expected;
};
void PrintTo(const UserDirCase& c, std::ostream* os) {
    *os << c.name;
}

class UserDirParseTest : public ::testing::TestWithParam<UserDirCase> {};

TEST_P(UserDirParseTest, ReadsTheDownloadEntry) {
    EXPECT_EQ(ParseXdgUserDir(GetParam().text, "XDG_DOWNLOAD_DIR", "/home/u"), GetParam().expected);
}

// The name must match whole, so "XDG_DOWNLOAD_DIR_OLD" does not count, and "$HOMEX" is not "$HOME"
// followed by an X. A value counts only when it is quoted and either absolute or under "$HOME".
// Spaces around the name and the equals sign, and a CRLF line end, are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDirParseTest,
    ::testing::Values(
        UserDirCase{"HomeRelative",
                    "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Dl\"\n",
                    fs::path("/home/u/Dl")},
        UserDirCase{"Absolute", "XDG_DOWNLOAD_DIR=\"/mnt/dl\"\r\n", fs::path("/mnt/dl")},
        UserDirCase{"EscapedQuoteAndSpaces", "  XDG_DOWNLOAD_DIR = \"$HOME/My \\\"dl\\\"\"",
                    fs::path("/home/u/My \"dl\"")},
        UserDirCase{"LaterAssignmentWins", "XDG_DOWNLOAD_DIR=\"/a\"\nXDG_DOWNLOAD_DIR=\"/b\"",
                    fs::path("/b")},
        UserDirCase{"RelativeIgnored", "XDG_DOWNLOAD_DIR=\"Downloads\"", std::nullopt},
        UserDirCase{"UnquotedIgnored", "XDG_DOWNLOAD_DIR=$HOME/Dl", std::nullopt},
        UserDirCase{"OtherVariableHome", "XDG_DOWNLOAD_DIR=\"$HOMEX/Dl\"", std::nullopt},
        UserDirCase{"LongerName", "XDG_DOWNLOAD_DIR_OLD=\"/old\"", std::nullopt},
        UserDirCase{"Missing", "XDG_MUSIC_DIR=\"$HOME/Music\"", std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace engine
