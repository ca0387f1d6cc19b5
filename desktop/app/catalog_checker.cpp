/*
 * Checks the contents of an assets folder without running the app: string table, mod catalog,
 * add-on archives, pictures and settings pages. Each fault is appended to one list and the checks
 * go on, so a single run can show many. The order in `CatalogChecker::Check` matters: the string
 * table comes first because the mods' texts and the settings panels are matched against it, and
 * the archives are read before `CheckListing` compares the catalog's records with their summaries.
 */
#include "desktop/app/catalog_checker.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "app/catalog/mod_descriptions_so.h"
#include "app/catalog/mod_images_so.h"
#include "app/catalog/mod_text_keys.h"
#include "desktop/app/addon_checker.h"
#include "desktop/plugin/plugin_minecraft.h"
#include "engine/i18n/string_table.h"
#include "engine/scene/asset_store.h"
#include "engine/storage/file_ops.h"
#include "engine/ui/draw/picture_file.h"
#include "engine/ui/draw/texture_header.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

// Lower case with the dot; both searches in this list lower the file's extension first.
const char* const kPictureExtensions[] = {".png", ".jpg", ".jpeg"};

// The checks never throw on a path the system refuses (a catalog name past the length a file
// name may have, a folder that cannot be read): such a file counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Works on the text of the paths alone and always joins with '/': "assets/pages/a.json" under
// "assets" gives "pages/a.json". The result serves as the name in reports and as the path handed
// to the asset store.
std::string Relative(const fs::path& file, const fs::path& root) {
    return file.lexically_relative(root).generic_string();
}

// Every regular file under `folder`, in name order.
std::vector<fs::path> FilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return files;
    // An error while opening or stepping ends the walk and keeps the files found so far. An error
    // on one entry's type only leaves that entry out, since `increment` sets `ec` anew. Links to
    // folders are not entered, which is the iterator's default.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Pictures are refused from their header with the same limits the texture loader applies, so a
// picture the checker passes is one the app will draw.
void CheckPicture(const fs::path& file, const std::string& name, AssetProblems& problems) {
    // The size claimed in the header is judged before any pixels are decoded, so an oversized
    // picture is turned down without the memory its surface would need. A picture gets at most one
    // problem.
    const std::optional<engine::PictureSize> claimed = engine::ReadPictureFileSize(file);
    if (!claimed) {
        problems.push_back({name, "header", "not a PNG or JPEG picture"});
        return;
    }
    if (!engine::PictureSizeAllowed(*claimed)) {
        problems.push_back({name, "size",
                            std::to_string(claimed->width) + "x" + std::to_string(claimed->height) +
                                " is larger than " + std::to_string(engine::kMaxPictureSide) +
                                " pixels on a side or " +
                                std::to_string(engine::kMaxPicturePixels) + " pixels in all"});
        return;
    }
    if (const engine::DecodedPicture decoded = engine::DecodePictureFile(file); !decoded.surface)
        problems.push_back({name, "pixels", "does not decode: " + decoded.error});
}

// Templates are read here as JSON, before or without the loader: a field of the wrong type must
// read as absent, not throw. The text at `key` of `object`, or null.
const std::string* TextAt(const nlohmann::json& object, const char* key) {
    // The pointer returned leads into `object` and is good only while that JSON value is neither
    // changed nor destroyed.
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// An absent field does not match, not even when `text` is empty.
bool TextIs(const nlohmann::json& object, const char* key, const std::string& text) {
    const std::string* found = TextAt(object, key);
    return found != nullptr && *found == text;
}

// The list at `key` of `object`, or null.
const nlohmann::json* ListAt(const nlohmann::json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// The node at `path` (names joined by '/') below `node` in a template's JSON; null when absent.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& path) {
    const nlohmann::json* at = &node;
    std::size_t start = 0;
    // For "a/b" the first round takes "a" (`end` 1, `start` becomes 2) and the second takes "b"
    // (`end` 3, the size) and stops. An empty path skips the loop and gives `node` itself. Among
    // siblings of one name the first is followed, with no return to the others if the rest of the
    // path is missing there.
    while (start <= path.size() && !path.empty()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        const nlohmann::json* next = nullptr;
        if (const nlohmann::json* children = ListAt(*at, "children")) {
            for (const auto& child : *children) {
                if (TextIs(child, "name", name)) {
                    next = &child;
                    break;
                }
            }
        }
        if (next == nullptr)
            return nullptr;
        at = next;
        start = end + 1;
        if (end == path.size())
            break;
    }
    return at;
}

// Depth-first search for the first node named `name` that has a component of `type`. (The
// recursion is as deep as the template, which the asset store's reader bounds.)
const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& name,
                                    const std::string& type) {
    const nlohmann::json* components = ListAt(node, "components");
    if (components != nullptr && TextIs(node, "name", name)) {
        for (const auto& c : *components) {
            if (TextIs(c, "type", type))
                return &c;
        }
    }
    // A node with the right name but without the component does not end the search: its children,
    // and then its later siblings, are still tried.
    if (const nlohmann::json* children = ListAt(node, "children")) {
        for (const auto& child : *children) {
            if (const auto* found = FindComponent(child, name, type))
                return found;
        }
    }
    return nullptr;
}

// Every text field authored below `node`, in depth-first order.
void CollectTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
    // `node` itself is read too, ahead of its children.
    if (const nlohmann::json* components = ListAt(node, "components")) {
        for (const auto& c : *components) {
            const std::string* text = TextAt(c, "text");
            if (TextIs(c, "type", "Text") && text != nullptr)
                texts.push_back(*text);
        }
    }
    if (const nlohmann::json* children = ListAt(node, "children")) {
        for (const auto& child : *children)
            CollectTexts(child, texts);
    }
}

// The settings page holds one panel per locale, in the table's column order; a panel that shows
// a language's own name ("lang_name") must show its own locale's.
void CheckSettingsPanels(const fs::path& root, const engine::StringTable* table,
                         AssetProblems& problems) {
    const engine::AssetStore store(root);
    for (const auto& file : FilesUnder(root / "pages")) {
        if (file.extension() != ".json")
            continue;
        // Read as the loader reads it, nesting bounded, so that the walks below stay shallow.
        nlohmann::json tmpl;
        try {
            tmpl = store.ReadJson(Relative(file, root));
        } catch (const engine::LoadError&) {
            continue;  // a broken template is reported by the template check
        }
        // The page is known by the name of its root node, not by its file name.
        if (!TextIs(tmpl, "name", "Settings"))
            continue;
        const std::string name = Relative(file, root);
        // Without the table neither the number nor the order of the locales is known, so nothing
        // further on this page can be judged.
        if (table == nullptr) {
            problems.push_back({name, "scrollSnap", "no string table to match the panels with"});
            continue;
        }
        // The pager's `content` is a path from the template's root to the node that holds the
        // panels, which is why `FindNode` below starts at `tmpl` and not at the pager.
        const nlohmann::json* pager = FindComponent(tmpl, "scrollSnap", "SnapPager");
        const std::string* contentAt = pager == nullptr ? nullptr : TextAt(*pager, "content");
        if (contentAt == nullptr) {
            problems.push_back({name, "scrollSnap.content", "no language pager"});
            continue;
        }
        const std::string contentPath = *contentAt;
        const nlohmann::json* content = FindNode(tmpl, contentPath);
        if (content == nullptr) {
            problems.push_back({name, "scrollSnap.content", "no node at '" + contentPath + "'"});
            continue;
        }
        const nlohmann::json* panels = ListAt(*content, "children");
        // A missing child list becomes an empty array, so the page is reported as having 0 panels.
        const nlohmann::json children = panels != nullptr ? *panels : nlohmann::json::array();
        // Panels and locales are paired by index below, which makes sense only when there are
        // equally many of both.
        if (children.size() != table->Codes().size()) {
            problems.push_back({name, contentPath,
                                std::to_string(children.size()) + " language panels for " +
                                    std::to_string(table->Codes().size()) + " locales"});
            continue;
        }
        const std::optional<std::vector<std::string>> names = table->Texts("lang_name");
        // Without the key there are no language names to look for.
        if (!names)
            continue;
        for (std::size_t i = 0; i < children.size(); ++i) {
            std::vector<std::string> texts;
            CollectTexts(children[i], texts);
            // Looks for the names of other locales, not for the panel's own. With locales en and
            // de, panel 0 is reported if one of its texts is exactly the German name, and passes
            // if it shows no language name at all. Empty names are left out, or an empty label
            // would match them.
            for (std::size_t other = 0; other < names->size(); ++other) {
                if (other != i && !(*names)[other].empty() &&
                    std::find(texts.begin(), texts.end(), (*names)[other]) != texts.end()) {
                    const std::string* panel = TextAt(children[i], "name");
                    problems.push_back(
                        {name, contentPath + "/" + (panel != nullptr ? *panel : std::to_string(i)),
                         "panel " + std::to_string(i) + " shows '" + (*names)[other] +
                             "', the name of locale " + table->Codes()[other] + ", not of " +
                             table->Codes()[i]});
                }
            }
        }
    }
}

// "1.2.0": three whole numbers, as a manifest gives them.
bool IsDottedVersion(const std::string& text) {
    int parts = 0;
    std::size_t at = 0;
    // "1.2.0" has size 5: its parts end at 1, 3 and 5, then `at` is 6 and the loop ends with three
    // parts. The `<=` gives a trailing dot one more round: in "1.2." `at` reaches 4, the size, and
    // the empty part is refused. An empty text fails in the same way.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('.', at), text.size());
        // Nine digits at most, so that each part fits in a 32-bit integer.
        if (end == at || end - at > 9 ||
            !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                         text.begin() + static_cast<std::ptrdiff_t>(end),
                         [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        ++parts;
        at = end + 1;
    }
    return parts == 3;
}

// "YYYY-MM-DD", a day the calendar has.
bool IsDate(const std::string& text) {
    // The length and digit tests have to come before the `stoi` calls: after them each piece is
    // two or four digits, so no conversion can throw.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    // 2024 is a leap year, 1900 is not because it divides by 100 but not by 400, and 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month's range is tested before it serves as an index, so month 0 or 13 does not read
    // outside `days`.
    return month >= 1 && month <= 12 && day >= 1 && day <= days[month - 1];
}

// The size test comes first, so `text[0]` exists when it is read. The cast is needed because
// `isxdigit` is undefined for the negative values a non-ASCII `char` can have. "#1a2B3c" passes
// and "#abc" does not.
bool IsHexColour(const std::string& text) {
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// An asset path that stays inside the assets folder: relative, without "..", "\\" or a NUL.
bool IsInsideAssets(const std::string& path) {
    // Judged by the text alone: the disk is not asked, so the file need not exist and links are
    // not resolved. Parts are compared whole, so "a/../b" is refused while "a..b/c" is accepted.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    for (const auto& part : fs::path(path))
        if (part == "..")
            return false;
    return true;
}

// The type the archive's modules make: "addon" with resources and data (or script) modules,
// a resource or behaviour pack with only one kind; empty for anything else.
std::string TypeOfModules(const std::set<std::string>& modules) {
    // Module types other than these three are ignored, so a set with only such types gives the
    // empty string, and `CheckListing` then makes no comparison. Resources together with script
    // make an addon even without a data module.
    const bool resources = modules.count("resources") != 0;
    const bool data = modules.count("data") != 0 || modules.count("script") != 0;
    if (resources && data)
        return ModDescription::kAddon;
    if (resources)
        return ModDescription::kResourcePack;
    if (data)
        return ModDescription::kBehaviourPack;
    return {};
}

// The listing fields of one record: each has its form, the picture and the screenshot list are
// there, and what the archive says of itself agrees. A record without any of them (an older
// catalog) is left alone; one with some must have all, since the list and the description page
// show them.
void CheckListing(const fs::path& root, std::size_t i, const ModDescription& mod,
                  const AddonSummary* archive, AssetProblems& problems) {
    const std::string at = "data[" + std::to_string(i) + "].";
    // Puts the record's place before the field, as in "data[3].cardColour".
    auto problem = [&](const char* key, const std::string& message) {
        problems.push_back({CatalogChecker::kCatalogFile, at + key, message});
    };
    // A `fileSize` of zero or less counts as not given.
    const std::pair<const char*, bool> present[] = {
        {"cardPicture", !mod.cardPicture.empty()},
        {"cardColour", !mod.cardColour.empty()},
        {"images", !mod.images.empty()},
        {"addonType", !mod.addonType.empty()},
        {"addonVersion", !mod.addonVersion.empty()},
        {"fileSize", mod.fileSize > 0},
        {"minGameVersion", !mod.minGameVersion.empty()},
        {"updated", !mod.updated.empty()},
    };
    const bool any =
        std::any_of(std::begin(present), std::end(present), [](const auto& p) { return p.second; });
    if (!any)
        return;
    for (const auto& [key, has] : present) {
        if (!has)
            problem(key, "missing; the other listing fields are there");
    }

    // The picture gets one problem at most: its path has to stay inside the assets before the disk
    // is asked, and the file has to be there before its extension is judged. The pixels are left
    // to the walk over all pictures in `CatalogChecker::Check`.
    if (!mod.cardPicture.empty()) {
        std::string ext = fs::path(mod.cardPicture).extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (!IsInsideAssets(mod.cardPicture))
            problem("cardPicture", "'" + mod.cardPicture + "' is not a path inside the assets");
        else if (!Exists(root / mod.cardPicture))
            problem("cardPicture", "no picture at '" + mod.cardPicture + "'");
        else if (std::find(std::begin(kPictureExtensions), std::end(kPictureExtensions), ext) ==
                 std::end(kPictureExtensions))
            problem("cardPicture", "'" + mod.cardPicture + "' is not a PNG or JPEG picture");
    }
    if (!mod.cardColour.empty() && !IsHexColour(mod.cardColour))
        problem("cardColour", "'" + mod.cardColour + "' is not a colour \"#rrggbb\"");
    // Only the form of the path is judged here. `CatalogChecker::Check` tests whether the list is
    // there and loads, and uses the file named after the id when this path is refused.
    if (!mod.images.empty() && !IsInsideAssets(mod.images))
        problem("images", "'" + mod.images + "' is not a path inside the assets");
    if (!mod.updated.empty() && !IsDate(mod.updated))
        problem("updated", "'" + mod.updated + "' is not a date \"YYYY-MM-DD\"");

    // A type that is not one of the three is reported as such and not compared with the archive
    // too. `archive` is null when no archive was found for the record, and the record is then
    // judged by its own fields.
    if (!mod.addonType.empty() && mod.addonType != ModDescription::kAddon &&
        mod.addonType != ModDescription::kResourcePack &&
        mod.addonType != ModDescription::kBehaviourPack) {
        problem("addonType",
                "'" + mod.addonType + "' is not addon, resource_pack or " + "behaviour_pack");
    } else if (archive != nullptr && !mod.addonType.empty()) {
        const std::string made = TypeOfModules(archive->moduleTypes);
        if (!made.empty() && made != mod.addonType)
            problem("addonType", "'" + mod.addonType + "', but the archive's modules make " +
                                     (made == ModDescription::kAddon ? "an " : "a ") + made);
    }
    // Each row sets a field of the record beside the manifest value it has to repeat; that second
    // pointer is null without an archive.
    const std::tuple<const char*, const std::string*, const std::string*, const char*> versions[] =
        {
            {"addonVersion", &mod.addonVersion, archive ? &archive->version : nullptr,
             "header version"},
            {"minGameVersion", &mod.minGameVersion, archive ? &archive->minEngineVersion : nullptr,
             "min_engine_version"},
        };
    for (const auto& [key, value, manifest, what] : versions) {
        if (value->empty())
            continue;
        // The two are compared as text, so "1.02.0" differs from "1.2.0" although both have the
        // right form. A value the manifest leaves empty is not held against the record.
        if (!IsDottedVersion(*value))
            problem(key, "'" + *value + "' is not a version \"1.2.0\"");
        else if (manifest != nullptr && !manifest->empty() && *manifest != *value)
            problem(key, "'" + *value + "', but the archive's " + what + " is " + *manifest);
    }
    // The size is asked for even when there is no archive; a failure only sets `ec`, and the test
    // below then reports nothing.
    std::error_code ec;
    const auto size = fs::file_size(root / CatalogChecker::kAddonsFolder / mod.fileName, ec);
    // The test for a positive size has to precede the cast, which would turn a negative number
    // into a huge unsigned one.
    if (mod.fileSize > 0 && archive != nullptr && !ec &&
        static_cast<std::uintmax_t>(mod.fileSize) != size)
        problem("fileSize", std::to_string(mod.fileSize) + " bytes, but the archive has " +
                                std::to_string(size));
}

}  // namespace

// The search for stray lists in `Check` takes this name apart again by fixed lengths, so a change
// to the prefix or the extension has to be made in both places.
std::string CatalogChecker::ScreenshotListFile(std::int32_t id) {
    return "data/mod_images_" + std::to_string(id) + ".json";
}

// A missing string table or catalog is not a problem by itself. The table's absence is reported
// only when a loaded catalog or a settings page needs it, and the checks on the records are
// skipped without a catalog.
AssetProblems CatalogChecker::Check(const fs::path& root) {
    AssetProblems problems;

    // The string table: every key has a text in every locale.
    std::optional<engine::StringTable> table;
    if (Exists(root / kStringTableFile)) {
        auto load = engine::TryLoadStringTable("Translations", root / kStringTableFile);
        if (!load.table) {
            // `table` stays empty after this, so a loaded catalog and the settings pages will
            // report it as well.
            problems.push_back({kStringTableFile, "table", load.error});
        } else {
            table = std::move(load.table);
            std::vector<std::string> keys = table->Keys();
            std::sort(keys.begin(), keys.end());
            for (const auto& key : keys) {
                const std::vector<std::string> texts = *table->Texts(key);
                // A key may have fewer texts than there are locales, and the missing ones count as
                // empty: with locales en, de and fr and the texts "Hi" and "", both de and fr are
                // reported.
                for (std::size_t i = 0; i < table->Codes().size(); ++i) {
                    if (i >= texts.size() || texts[i].empty())
                        problems.push_back({kStringTableFile, key + "." + table->Codes()[i],
                                            "no text in this locale"});
                }
            }
        }
    }

    // The catalog: ids, file names with a save name, files present, screenshots, three keys.
    std::set<std::string> listed;
    std::shared_ptr<ModDescriptionsSO> catalog;
    if (Exists(root / kCatalogFile)) {
        engine::AssetStore store(root);
        try {
            catalog = ModDescriptionsSO::Load(store, kCatalogFile);
        } catch (const std::exception& e) {
            problems.push_back({kCatalogFile, "data", e.what()});
        }
        if (!table && catalog)
            problems.push_back({kStringTableFile, "table", "missing; the mods need their texts"});
        // A catalog that did not load counts as zero mods, so the loop is skipped and the later
        // checks still run. Every numbered screenshot list is then reported as belonging to no
        // mod.
        const std::size_t mods = catalog ? catalog->data.size() : 0;
        for (std::size_t i = 0; i < mods; ++i) {
            // A mod's id is its index in the catalog, and its text keys and default screenshot
            // list are derived from it. Moving a record therefore changes which texts it gets.
            const auto id = static_cast<std::int32_t>(i);
            const ModDescription& mod = catalog->GetByID(id);
            const std::string field = "data[" + std::to_string(i) + "].fileName";
            // Working out the save name may throw; it is caught for each record, so one bad file
            // name does not hide the faults of the others.
            try {
                const std::string saveName = mod.GetSaveName();
                if (saveName.find_first_of("/\\") != std::string::npos ||
                    saveName.find('\0') != std::string::npos)
                    problems.push_back({kCatalogFile, field,
                                        "save name '" + saveName + "' is not a plain file name"});
                else if (!PluginMinecraft::CanSaveUnder(saveName))
                    problems.push_back({kCatalogFile, field,
                                        "save name '" + saveName +
                                            "' cannot be saved: not UTF-8, or too long to "
                                            "shorten to a file name"});
            } catch (const std::exception& e) {
                problems.push_back({kCatalogFile, field, std::string("no save name: ") + e.what()});
            }
            const fs::path addon = root / kAddonsFolder / mod.fileName;
            // Only the first fault in this chain is reported. Separators and length are judged
            // before the disk is asked, and the insertion comes last, so `listed` holds only names
            // whose files are present. `second` is false when the name was already in the set,
            // which is how a repeated entry shows.
            if (mod.fileName.find_first_of("/\\") != std::string::npos)
                problems.push_back(
                    {kCatalogFile, field, "'" + mod.fileName + "' is not a plain file name"});
            else if (mod.fileName.size() > engine::kMaxAtomicFileNameBytes)
                problems.push_back({kCatalogFile, field,
                                    "'" + mod.fileName + "' is longer than the " +
                                        std::to_string(engine::kMaxAtomicFileNameBytes) +
                                        " bytes a copy into the add-on folder takes"});
            else if (std::error_code ec; !fs::is_regular_file(addon, ec))
                problems.push_back({kCatalogFile, field, "no file addons/" + mod.fileName});
            else if (!listed.insert(mod.fileName).second)
                problems.push_back({kCatalogFile, field, "'" + mod.fileName + "' is listed twice"});

            // The record names its screenshot list; an older one has it at the id's own name.
            const std::string shots = mod.images.empty() || !IsInsideAssets(mod.images)
                                          ? ScreenshotListFile(id)
                                          : mod.images;
            if (!Exists(root / shots)) {
                problems.push_back(
                    {shots, "data", "mod " + std::to_string(i) + " has no screenshot list"});
            } else {
                try {
                    if (ModImagesSO::Load(store, shots)->Count() == 0)
                        problems.push_back({shots, "data", "no screenshots"});
                } catch (const std::exception& e) {
                    problems.push_back({shots, "data", e.what()});
                }
            }
            // When the table is absent, the single report made before the loop stands for all the
            // keys the mods lack.
            if (table) {
                for (const auto& key :
                     {ModTitleKey(id), ModDescriptionKey(id), ModVersionsKey(id)}) {
                    if (!table->Contains(key))
                        problems.push_back(
                            {kStringTableFile, key, "missing, needed by mod " + std::to_string(i)});
                }
            }
        }
        // A screenshot list past the last mod points at a mod that is not there.
        for (const auto& file : FilesUnder(root / "data")) {
            const std::string name = file.filename().string();
            // `rfind` from position 0 can match only at the start, which makes this a prefix test.
            // The prefix has 11 characters and the extension 5, so the 18 characters of
            // "mod_images_12.json" leave the 2 of "12".
            if (name.rfind("mod_images_", 0) != 0 || file.extension() != ".json")
                continue;
            // Any run of digits may stand here, past the range of any number type too.
            const std::string number = name.substr(11, name.size() - 11 - 5);
            std::uint64_t id = 0;
            // `from_chars` does not throw: a number too large for the type comes back as an error,
            // and in "12b" it stops before the end of the text. Both are reported. Ids start at 0,
            // so with 12 mods "11" is the last one accepted.
            const auto [end, error] =
                std::from_chars(number.data(), number.data() + number.size(), id);
            if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
                id >= mods)
                problems.push_back({Relative(file, root), "id",
                                    "no mod in " + std::string(kCatalogFile) + " has this id"});
        }
    }

    // Every add-on archive, listed or not.
    AddonChecker addons;
    std::map<std::string, AddonSummary> archives;  // by file name
    for (const auto& file : FilesUnder(root / kAddonsFolder)) {
        const std::string name = Relative(file, root);
        // The archive gets an entry whatever problems are found in it. `CheckListing` passes over
        // version fields and module types that the summary leaves empty.
        archives[file.filename().string()] = addons.Check(file, name, problems);
        // Without a catalog file there is nothing an archive could be listed in, so the test is
        // left out.
        if (Exists(root / kCatalogFile) && listed.count(file.filename().string()) == 0)
            problems.push_back({name, "fileName", "not listed in " + std::string(kCatalogFile)});
    }

    // The listing fields, against the archives they describe.
    for (std::size_t i = 0; catalog && i < catalog->data.size(); ++i) {
        const ModDescription& mod = catalog->data[i];
        // The archives are keyed by bare file name, so a record whose name contains a separator
        // gets none. That fault has been reported above, and its listing fields are still checked
        // without a summary.
        const auto archive = mod.fileName.find_first_of("/\\") == std::string::npos
                                 ? archives.find(mod.fileName)
                                 : archives.end();
        CheckListing(root, i, mod, archive != archives.end() ? &archive->second : nullptr,
                     problems);
    }

    // Every picture anywhere in the folder decodes within the size limit.
    for (const auto& file : FilesUnder(root)) {
        // The walk covers the whole folder, so pictures that no record or template names are
        // decoded as well. Lowering the extension brings in names such as "A.PNG".
        std::string ext = file.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (std::find(std::begin(kPictureExtensions), std::end(kPictureExtensions), ext) !=
            std::end(kPictureExtensions))
            CheckPicture(file, Relative(file, root), problems);
    }

    // An absent table is passed as null, which each settings page then reports for itself.
    CheckSettingsPanels(root, table ? &*table : nullptr, problems);
    return problems;
}

}  // namespace desktop
