/*
 * Loads catalogs and screenshot lists from JSON files written into a temporary folder and checks
 * the records, their order and the error texts. The fixture opens an AssetStore on that folder and
 * registers the catalog loaders on it, so a path such as data/mods.json means the same file to
 * Write and to the store. Tests write a file first and then load it through a component's field,
 * through ModDescriptionsSO::Load or through the store. The ordering test needs no file and fills
 * a catalog in memory.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/catalog/catalog_registration.h"
#include "app/catalog/mod_descriptions_so.h"
#include "app/catalog/mod_images_so.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"

namespace {

namespace fs = std::filesystem;

// A component with a catalog field, as AppCore holds one.
class CatalogHolder : public engine::Component {
  public:
    std::shared_ptr<ModDescriptionsSO> modDescriptions;
};

struct CatalogLoaderTest : ::testing::Test {
    fs::path dir;
    // Held by pointer because the store needs dir, which is only worked out in the constructor's
    // body.
    std::unique_ptr<engine::AssetStore> assets;

    CatalogLoaderTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the running test's name, so tests running side by side do not touch
        // each other's files. It is emptied first in case an earlier run ended before its
        // clean-up, and data is created because an ofstream does not make missing folders.
        dir = fs::path(::testing::TempDir()) / (std::string("catalog_") + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        assets = std::make_unique<engine::AssetStore>(dir);
        RegisterCatalogLoaders(*assets);
    }
    ~CatalogLoaderTest() override { fs::remove_all(dir); }
    // The path is relative to dir, and an existing file is replaced. The stream is a temporary
    // that closes at the end of the statement, so the text is on disk before the caller loads it.
    // A missing folder would go unnoticed here and show up only as a failed load.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(dir / path) << text;
    }
};

TEST_F(CatalogLoaderTest, AComponentFieldReadsTheCatalogInOrder) {
    Write("data/mods.json",
          R"({"data": [{"fileName": "0_B.mcaddon"}, {"fileName": "1_A.mcpack"}],
              "subMods": [{"fileName": "9_S.mcaddon"}]})");
    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    // The field name given here is the key the scene JSON uses below; the path under that key
    // arrives in the member as a loaded catalog.
    registry.Register<CatalogHolder>("CatalogHolder")
        .Field("modDescriptions", &CatalogHolder::modDescriptions);
    engine::Scene scene(loop, registry, *assets);
    scene.Load(*engine::SceneTemplate::FromJson(
        "scene.json",
        {{"name", "core"},
         {"components", {{{"type", "CatalogHolder"}, {"modDescriptions", "data/mods.json"}}}}}));

    auto catalog = scene.Root().GetComponent<CatalogHolder>()->modDescriptions;
    ASSERT_NE(catalog, nullptr);
    ASSERT_EQ(catalog->data.size(), 2u);
    EXPECT_EQ(catalog->GetByID(0).fileName, "0_B.mcaddon");
    EXPECT_EQ(catalog->GetByID(1).fileName, "1_A.mcpack");
    EXPECT_EQ(catalog->GetSubModByID(0).fileName, "9_S.mcaddon");
    // Pointers are compared: a second load of the same path must give the same object, not an
    // equal copy.
    EXPECT_EQ(assets->Load<ModDescriptionsSO>("data/mods.json"), catalog);  // one per run
}

// Every field of a record is read; a record of an older catalog, with only its file name, still
// loads with the others empty.
TEST_F(CatalogLoaderTest, RecordsCarryTheirListingFieldsAndOldOnesStillLoad) {
    Write("data/mods.json", R"({"data": [
        {"fileName": "0_A.mcaddon", "cardPicture": "pictures/mods/a_card.png",
         "cardColour": "#3a5f2c", "images": "data/mod_images_0.json", "addonType": "addon",
         "addonVersion": "1.2.0", "fileSize": 5000000000, "minGameVersion": "1.20.30",
         "updated": "2024-05-17"},
        {"fileName": "1_B.mcpack"}]})");
    auto catalog = ModDescriptionsSO::Load(*assets, "data/mods.json");
    const ModDescription& a = catalog->GetByID(0);
    EXPECT_EQ(a.cardPicture, "pictures/mods/a_card.png");
    EXPECT_EQ(a.cardColour, "#3a5f2c");
    EXPECT_EQ(a.images, "data/mod_images_0.json");
    EXPECT_EQ(a.addonType, ModDescription::kAddon);
    EXPECT_EQ(a.addonVersion, "1.2.0");
    EXPECT_EQ(a.fileSize, 5000000000);  // past 32 bits
    EXPECT_EQ(a.minGameVersion, "1.20.30");
    EXPECT_EQ(a.updated, "2024-05-17");
    const ModDescription& b = catalog->GetByID(1);
    EXPECT_EQ(b.fileName, "1_B.mcpack");
    EXPECT_TRUE(b.cardPicture.empty() && b.images.empty() && b.updated.empty());
    // A size that is not given reads as 0, so 0 cannot be told apart from a missing size.
    EXPECT_EQ(b.fileSize, 0);
}

// A key given twice counts once, with its last value, for the catalog's lists as for a record's
// fields.
TEST_F(CatalogLoaderTest, AKeyGivenTwiceKeepsItsLastValue) {
    // The dropped values are wrong on purpose: the first list and the first fileName of the second
    // list hold numbers, which would fail the load if they were checked. Only the last value of a
    // key may be looked at.
    Write("data/mods.json", R"({"data": [{"fileName": 3}],
        "data": [{"fileName": 1, "fileName": "0_A.mcaddon", "updated": "x", "updated": "2024-01-02"},
                 {"fileName": "1_B.mcpack"}]})");
    auto catalog = ModDescriptionsSO::Load(*assets, "data/mods.json");
    ASSERT_EQ(catalog->data.size(), 2u);
    EXPECT_EQ(catalog->GetByID(0).fileName, "0_A.mcaddon");
    EXPECT_EQ(catalog->GetByID(0).updated, "2024-01-02");
    EXPECT_EQ(catalog->GetByID(1).fileName, "1_B.mcpack");
}

TEST(CatalogNewestFirst, OrdersByDateThenHigherIdAndStopsAtTheCount) {
    ModDescriptionsSO catalog;
    // A record's id is its place in this list. Dates written year first sort as text in the same
    // order as in time, and the empty text sorts lowest. Here id 1 is the newest, 3 and 0 share a
    // date, 4 is older and 2 has none.
    for (const char* date : {"2024-03-01", "2024-05-17", "", "2024-03-01", "2023-12-31"}) {
        ModDescription record;
        record.updated = date;
        catalog.data.push_back(record);
    }
    using Ids = std::vector<std::int32_t>;
    // Ties on a date: the higher id first; a record without a date comes last.
    EXPECT_EQ(catalog.NewestFirst(10), (Ids{1, 3, 0, 4, 2}));
    // The count cuts the sorted list, not the catalog: the answer is 1 and 3, although the first
    // two records are 0 and 1.
    EXPECT_EQ(catalog.NewestFirst(2), (Ids{1, 3}));
    EXPECT_EQ(catalog.NewestFirst(0), Ids{});
    // A negative count is taken as zero rather than refused.
    EXPECT_EQ(catalog.NewestFirst(-1), Ids{});
    EXPECT_EQ(ModDescriptionsSO{}.NewestFirst(3), Ids{});
}

TEST_F(CatalogLoaderTest, MalformedCatalogsFailNamingTheFileAndEntry) {
    // The message is looked for inside the error's text, so the error may say more around it.
    struct Case {
        const char* what;
        const char* text;  // null: no file at all
        const char* message;
    };
    // Entries are counted from 0, so data[1] is the second record. The number in the case past 63
    // bits, 9223372036854775808, is one more than a signed 64-bit integer can hold. In the last
    // case addonType is told before zeta, although zeta is written first, because the keys are
    // taken by name.
    const Case cases[] = {
        {"no file", nullptr, "data/mods.json: cannot open the file"},
        {"not JSON", "{", "data/mods.json: not valid JSON"},
        {"no data", R"({"subMods": []})", "data/mods.json: the catalog needs \"data\""},
        {"data not a list", R"({"data": {}})", "data/mods.json: \"data\" must be a list"},
        {"fileName not a string", R"({"data": [{"fileName": "0_A.x"}, {"fileName": 3}]})",
         "data/mods.json: data[1]: \"fileName\" must be a string"},
        {"fileSize negative", R"({"data": [{"fileName": "0_A.x", "fileSize": -1}]})",
         "data/mods.json: data[0]: \"fileSize\" must be a whole number of bytes"},
        {"fileSize a text", R"({"data": [{"fileName": "0_A.x", "fileSize": "12"}]})",
         "data/mods.json: data[0]: \"fileSize\" must be a whole number of bytes"},
        {"updated not a text", R"({"data": [{"fileName": "0_A.x", "updated": 20240101}]})",
         "data/mods.json: data[0]: \"updated\" must be a string"},
        {"unknown record key", R"({"data": [], "subMods": [{"file": "x"}]})",
         "data/mods.json: subMods[0]: unknown key 'file'"},
        {"unknown catalog key", R"({"data": [], "mods": []})",
         "data/mods.json: unknown key 'mods'"},
        {"a list for the catalog", R"([{"data": []}])",
         "data/mods.json: the catalog must be an object"},
        {"an entry not an object", R"({"data": [{"fileName": "0_A.x"}, ["1_B.x"]]})",
         "data/mods.json: data[1] must be an object"},
        {"a list for a text", R"({"data": [{"fileName": "0_A.x", "images": ["a.json"]}]})",
         "data/mods.json: data[0]: \"images\" must be a string"},
        {"fileSize past 63 bits",
         R"({"data": [{"fileName": "0_A.x", "fileSize": 9223372036854775808}]})",
         "data/mods.json: data[0]: \"fileSize\" must be a whole number of bytes"},
        // With several faults, the one told is the one a check of the whole file meets first:
        // the syntax, the catalog's keys, then entry by entry, each entry's keys by name.
        {"a syntax error after a bad entry", R"({"data": [{"fileName": 3}], )",
         "data/mods.json: not valid JSON"},
        {"a catalog key before the entries", R"({"data": [{"fileName": 3}], "mods": []})",
         "data/mods.json: unknown key 'mods'"},
        {"the first key by name", R"({"data": [{"updated": 1, "cardX": 2, "images": 3}]})",
         "data/mods.json: data[0]: unknown key 'cardX'"},
        {"a value before an unknown key", R"({"data": [{"zeta": 1, "addonType": 2}]})",
         "data/mods.json: data[0]: \"addonType\" must be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same path. Removing the file keeps the text of one case out of the
        // next and leaves the null case with no file, and a failed load must not leave a catalog
        // behind in the store.
        fs::remove(dir / "data/mods.json");
        if (c.text != nullptr)
            Write("data/mods.json", c.text);
        // Written out instead of EXPECT_THROW because the text is checked too. ADD_FAILURE marks
        // the test as failed and lets the other cases run; an exception of another type leaves the
        // loop and ends the test.
        try {
            ModDescriptionsSO::Load(*assets, "data/mods.json");
            ADD_FAILURE() << "the load did not fail";
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace

namespace {

TEST_F(CatalogLoaderTest, ScreenshotListKeepsOrderAndRefusesMissingPictures) {
    fs::create_directories(dir / "images");
    // One letter is enough for a picture: the load asks that the file is there and does not decode
    // it.
    Write("images/b.png", "x");
    Write("images/a.png", "x");
    Write("data/shots.json", R"({"data": ["images/b.png", "images/a.png"]})");
    auto shots = assets->Load<ModImagesSO>("data/shots.json");
    ASSERT_EQ(shots->Count(), 2);
    EXPECT_EQ(shots->GetByID(0), "images/b.png");
    // The addresses match, so the look-up returns the stored text itself; the reference is good
    // only while the list is alive and unchanged.
    EXPECT_EQ(&shots->GetByID(1), &shots->data[1]);
    // With two entries, 2 is the first id past the end.
    EXPECT_THROW(shots->GetByID(2), std::out_of_range);
    EXPECT_THROW(shots->GetByID(-1), std::out_of_range);

    Write("data/broken.json", R"({"data": ["images/none.png"]})");
    // Here the whole text must match, naming both the list's file and the missing picture.
    try {
        assets->Load<ModImagesSO>("data/broken.json");
        ADD_FAILURE() << "a missing picture must fail the load";
    } catch (const engine::LoadError& e) {
        EXPECT_STREQ(e.what(), "data/broken.json: no picture at 'images/none.png'");
    }
}

}  // namespace
