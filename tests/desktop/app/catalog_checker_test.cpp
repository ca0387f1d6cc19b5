#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/app/asset_checker.h"
#include "desktop/app/catalog_checker.h"
#include "engine/storage/file_ops.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

std::string Lines(const AssetProblems& problems) {
    std::string all;
    for (const auto& p : problems)
        all += p.Line() + "\n";
    return all;
}

// The broken fixture holds one fault of each kind; each must be reported on its own line,
// naming the file and the field.
TEST(CatalogChecker, TheBrokenFixtureShowsEveryKindOfProblem) {
    const AssetCheckReport report = AssetChecker::Check("tests/fixtures/broken-assets");
    EXPECT_TRUE(report.AllLoaded());  // the templates are fine; the catalog is not
    EXPECT_FALSE(report.Passed());
    struct Expected {
        const char* what;
        const char* file;
        const char* field;
        const char* message;
    };
    const Expected expected[] = {
        {"no save name", "data/mods.json", "data[1].fileName", "no save name"},
        {"file missing", "data/mods.json", "data[2].fileName", "no file addons/2_Missing.mcaddon"},
        {"no screenshot list", "data/mod_images_2.json", "data", "has no screenshot list"},
        {"screenshot missing", "data/mod_images_1.json", "data", "no picture at"},
        {"list without a mod", "data/mod_images_9.json", "id", "no mod"},
        {"mod key missing", "strings/translations.csv", "mod_descr_3", "needed by mod 2"},
        {"key not in a locale", "strings/translations.csv", "mod_title_2.ar", "no text"},
        {"not a zip", "addons/0_Not_A_Zip.mcpack", "archive", "not a readable zip"},
        {"manifest not JSON", "addons/4_Bad_Json.mcpack", "manifest.json", "not valid JSON"},
        {"format version", "addons/3_Broken_Manifests.mcaddon", "BP/manifest.json: format_version",
         "must be 2"},
        {"bad uuid", "addons/3_Broken_Manifests.mcaddon", "BP/manifest.json: header.uuid",
         "not a uuid"},
        {"module type", "addons/3_Broken_Manifests.mcaddon", "BP/manifest.json: modules[0].type",
         "unknown module type"},
        {"uuid used twice", "addons/3_Broken_Manifests.mcaddon",
         "RP/manifest.json: modules[0].uuid", "also used by"},
        {"dependency outside", "addons/3_Broken_Manifests.mcaddon",
         "BP/manifest.json: dependencies[0].uuid", "no other pack"},
        {"archive not listed", "addons/7_Stray.mcpack", "fileName", "not listed"},
        {"picture too large", "pictures/huge.png", "size", "larger than 8192"},
        {"picture broken", "pictures/broken.png", "pixels", "does not decode"},
        {"settings panels", "pages/settings.json", "scrollSnap/content",
         "3 language panels for 2 locales"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.what);
        bool found = false;
        for (const auto& p : report.problems) {
            found = found || (p.file == e.file && p.field == e.field &&
                              p.message.find(e.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << Lines(report.problems);
    }
    // Nothing is reported about what is sound: the good picture and the mods' other keys.
    for (const auto& p : report.problems) {
        EXPECT_NE(p.file, "pictures/ok.png") << p.Line();
        EXPECT_EQ(p.field.find("mod_title_1"), std::string::npos) << p.Line();
    }
}

TEST(CatalogChecker, TheShippedAssetsPass) {
    const AssetProblems problems = CatalogChecker::Check("assets");
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    EXPECT_TRUE(fs::exists(fs::path("assets") / CatalogChecker::kCatalogFile));
}

// A panel that shows another locale's own name is in the wrong place, even when the count fits.
TEST(CatalogChecker, SettingsPanelsFollowTheTableOrder) {
    const fs::path dir =
        fs::temp_directory_path() / ("modshelf_panels_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "strings");
    fs::create_directories(dir / "pages");
    std::ofstream(dir / "strings/translations.csv") << "key,en,ru\nlang_name,English,Русский\n";
    std::ofstream(dir / "pages/settings.json") << R"({"name": "Settings", "children": [
        {"name": "scrollSnap", "components": [{"type": "SnapPager", "content": "scrollSnap/c"}],
         "children": [{"name": "c", "children": [
           {"name": "a", "components": [{"type": "Text", "text": "Русский"}]},
           {"name": "b", "components": [{"type": "Text", "text": "English"}]}]}]}]})";
    const AssetProblems problems = CatalogChecker::Check(dir);
    fs::remove_all(dir);
    ASSERT_EQ(problems.size(), 2u) << Lines(problems);
    EXPECT_EQ(problems[0].Line(),
              "pages/settings.json: scrollSnap/c/a: panel 0 shows 'Русский', the name of locale "
              "ru, not of en");
}

// A catalog name longer than a file name may be is a problem with that record, not a file system
// error that ends the whole check (the length rule names it before the file is looked for).
TEST(CatalogChecker, ANameTheFileSystemRefusesIsAProblemOfItsRecord) {
    const fs::path dir =
        fs::temp_directory_path() / ("modshelf_long_name_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "addons");
    const std::string name = "0_" + std::string(300, 'L') + ".mcpack";
    std::ofstream(dir / "data/mods.json") << R"({"data": [{"fileName": ")" + name + R"("}]})";
    const AssetProblems problems = CatalogChecker::Check(dir);
    fs::remove_all(dir);
    bool found = false;
    for (const auto& p : problems)
        found = found || p.Line() == "data/mods.json: data[0].fileName: '" + name +
                                         "' is longer than the " +
                                         std::to_string(engine::kMaxAtomicFileNameBytes) +
                                         " bytes a copy into the add-on folder takes";
    EXPECT_TRUE(found) << Lines(problems);
}

// Catalog names the app cannot save: a save name whose extension leaves no room for a name
// within the file system's limit (the catalog is JSON, so it is always UTF-8), and a file name
// too long to copy into the add-on folder. A long save name that can be shortened is fine.
TEST(CatalogChecker, NamesThatCannotBeSavedAreReported) {
    const fs::path dir =
        fs::temp_directory_path() / ("modshelf_names_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string longExtension = "1_Mod." + std::string(230, 'e');
    const std::string dotInTheWay = "2_Mod.x." + std::string(230, 'e');
    const std::string tooLongToCopy = "0_" + std::string(240, 'x') + ".mcpack";
    const std::string shortened = "3_" + std::string(215, 'y') + ".mcpack";
    std::ofstream(dir / "data/mods.json")
        << R"({"data": [{"fileName": ")" << tooLongToCopy << R"("}, {"fileName": ")"
        << longExtension << R"("}, {"fileName": ")" << dotInTheWay << R"("}, {"fileName": ")"
        << shortened << R"("}]})";
    const AssetProblems problems = CatalogChecker::Check(dir);
    fs::remove_all(dir);
    auto has = [&](const std::string& field, const std::string& message) {
        for (const auto& p : problems) {
            if (p.file == "data/mods.json" && p.field == field &&
                p.message.find(message) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has("data[0].fileName", "a copy into the add-on folder takes")) << Lines(problems);
    EXPECT_FALSE(has("data[0].fileName", "cannot be saved")) << Lines(problems);
    EXPECT_TRUE(has("data[1].fileName", "cannot be saved")) << Lines(problems);
    EXPECT_TRUE(has("data[2].fileName", "cannot be saved")) << Lines(problems);
    EXPECT_FALSE(has("data[3].fileName", "cannot be saved")) << Lines(problems);
    EXPECT_FALSE(has("data[3].fileName", "add-on folder takes")) << Lines(problems);
}

}  // namespace
}  // namespace desktop
