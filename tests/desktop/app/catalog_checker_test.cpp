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

// The listing fields must have their forms and agree with the archive they describe: a shipped
// resource pack (version 2.0.1, for 1.20.0) listed with wrong values, and a record that carries
// only some of the fields. A record with only its file name is an older catalog's and passes.
TEST(CatalogChecker, ListingFieldsMustAgreeWithTheArchive) {
    const fs::path dir =
        fs::temp_directory_path() / ("modshelf_listing_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "addons");
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "pictures");
    for (const char* name : {"0_Pack.mcpack", "1_Pack.mcpack", "2_Pack.mcpack"}) {
        fs::copy_file("assets/addons/2_Autumn_Leaves.mcpack", dir / "addons" / name);
        std::ofstream(dir / "data" / ("mod_images_" + std::string(1, name[0]) + ".json"))
            << R"({"data": ["pictures/card.png"]})";
    }
    fs::copy_file("assets/pictures/mods/autumn_leaves_card.png", dir / "pictures/card.png");
    const auto size = fs::file_size(dir / "addons/0_Pack.mcpack");
    std::ofstream(dir / "data/mods.json") << R"({"data": [
        {"fileName": "0_Pack.mcpack", "cardPicture": "../card.png", "cardColour": "#12345",
         "images": "data/mod_images_0.json", "addonType": "addon", "addonVersion": "2.0",
         "fileSize": )" << size + 1 << R"(, "minGameVersion": "1.21.0",
         "updated": "2026-02-30"},
        {"fileName": "1_Pack.mcpack", "cardPicture": "pictures/none.png", "addonType": "mod",
         "addonVersion": "1.0.0"},
        {"fileName": "2_Pack.mcpack"}]})";
    const AssetProblems problems = CatalogChecker::Check(dir);
    fs::remove_all(dir);
    struct Expected {
        const char* field;
        std::string message;
    };
    const Expected expected[] = {
        {"data[0].cardPicture", "not a path inside the assets"},
        {"data[0].cardColour", "not a colour"},
        {"data[0].addonType", "'addon', but the archive's modules make a resource_pack"},
        {"data[0].addonVersion", "not a version"},
        {"data[0].fileSize", "but the archive has " + std::to_string(size)},
        {"data[0].minGameVersion", "'1.21.0', but the archive's min_engine_version is 1.20.0"},
        {"data[0].updated", "not a date"},
        {"data[1].cardPicture", "no picture at 'pictures/none.png'"},
        {"data[1].addonType", "not addon, resource_pack or behaviour_pack"},
        {"data[1].addonVersion", "'1.0.0', but the archive's header version is 2.0.1"},
        {"data[1].updated", "missing"},
        {"data[1].fileSize", "missing"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.field);
        bool found = false;
        for (const auto& p : problems)
            found = found || (p.file == "data/mods.json" && p.field == e.field &&
                              p.message.find(e.message) != std::string::npos);
        EXPECT_TRUE(found) << Lines(problems);
    }
    for (const auto& p : problems) {
        EXPECT_EQ(p.field.find("data[2]"), std::string::npos) << p.Line();
        EXPECT_NE(p.field, "data[0].images") << p.Line();
    }
}

}  // namespace
}  // namespace desktop
