#include "desktop/app/addon_checker.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace desktop {

namespace {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// Add-on files are small; a manifest larger than this is not one the game would read.
constexpr zip_uint64_t kMaxManifestBytes = 1 << 20;

bool IsVersion(const nlohmann::json& v) {
    return v.is_array() && v.size() == 3 &&
           std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) {
               return n.is_number_integer() && n.get<long long>() >= 0;
           });
}

struct Pack {
    std::string manifestPath;  // inside the archive
    std::string headerUuid;
    std::vector<std::pair<std::string, std::string>> dependencies;  // uuid, field
};

}  // namespace

const std::set<std::string>& AddonChecker::KnownModuleTypes() {
    static const std::set<std::string> types{"data",        "resources", "script",
                                             "client_data", "interface", "world_template",
                                             "skin_pack",   "javascript"};
    return types;
}

bool AddonChecker::IsUuid(const std::string& text) {
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

void AddonChecker::Check(const std::filesystem::path& archivePath, const std::string& file,
                         AssetProblems& problems) {
    auto problem = [&](const std::string& field, const std::string& message) {
        problems.push_back({file, field, message});
    };
    const std::string ext = archivePath.extension().string();
    if (ext != ".mcpack" && ext != ".mcaddon") {
        problem("extension", "an add-on is a .mcpack or a .mcaddon, not '" + ext + "'");
        return;
    }
    int error = 0;
    ZipHandle archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        problem("archive", std::string("not a readable zip: ") + zip_error_strerror(&why));
        zip_error_fini(&why);
        return;
    }

    // Manifests: "manifest.json" at the root of a pack, "<folder>/manifest.json" in a bundle.
    const bool bundle = ext == ".mcaddon";
    std::vector<std::string> manifests;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr)
            continue;
        std::string entry(name);
        const auto slash = entry.find('/');
        const bool atRoot = entry == "manifest.json";
        const bool inFolder = slash != std::string::npos && slash > 0 &&
                              entry.compare(slash, std::string::npos, "/manifest.json") == 0;
        if (bundle ? inFolder : atRoot)
            manifests.push_back(entry);
        // Entry names that climb out of the folder they are unpacked into are refused by the
        // game's importer; they would be unsafe for any unpacker.
        if (entry.find("..") != std::string::npos || (!entry.empty() && entry[0] == '/'))
            problem(entry, "entry name leaves the archive's folder");
    }
    if (manifests.empty()) {
        problem(bundle ? "<pack folder>/manifest.json" : "manifest.json",
                bundle ? "no pack folder with a manifest.json" : "no manifest.json at the root");
        return;
    }

    std::vector<Pack> packs;
    std::set<std::string> moduleTypes;
    for (const auto& path : manifests) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(archive.get(), path.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > kMaxManifestBytes) {
            problem(path, "cannot be read or is too large");
            continue;
        }
        std::string text(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* entry = zip_fopen(archive.get(), path.c_str(), 0);
        const zip_int64_t got = entry ? zip_fread(entry, text.data(), st.size) : -1;
        if (entry)
            zip_fclose(entry);
        if (got != static_cast<zip_int64_t>(st.size)) {
            problem(path, "cannot be read (damaged entry)");
            continue;
        }
        nlohmann::json m = nlohmann::json::parse(text, nullptr, false);
        if (m.is_discarded() || !m.is_object()) {
            problem(path, "not valid JSON");
            continue;
        }
        auto field = [&](const std::string& name) { return path + ": " + name; };
        auto claimUuid = [&](const nlohmann::json& v, const std::string& name) -> std::string {
            if (!v.is_string() || !IsUuid(v.get<std::string>())) {
                problem(field(name), "not a uuid");
                return {};
            }
            std::string uuid = v.get<std::string>();
            std::transform(uuid.begin(), uuid.end(), uuid.begin(), ::tolower);
            const std::string where = file + ": " + field(name);
            auto [it, fresh] = seen.emplace(uuid, where);
            if (!fresh)
                problem(field(name), "uuid " + uuid + " is also used by " + it->second);
            return uuid;
        };

        Pack pack{path, {}, {}};
        if (!m.contains("format_version") || m["format_version"] != 2)
            problem(field("format_version"), "must be 2");
        const nlohmann::json header = m.value("header", nlohmann::json());
        if (!header.is_object()) {
            problem(field("header"), "missing");
        } else {
            for (const char* name : {"name", "description"}) {
                if (!header.contains(name) || !header[name].is_string() ||
                    header[name].get<std::string>().empty())
                    problem(field(std::string("header.") + name), "must be a text");
            }
            pack.headerUuid = claimUuid(header.value("uuid", nlohmann::json()), "header.uuid");
            for (const char* name : {"version", "min_engine_version"}) {
                if (!IsVersion(header.value(name, nlohmann::json())))
                    problem(field(std::string("header.") + name), "must be three whole numbers");
            }
        }
        const nlohmann::json modules = m.value("modules", nlohmann::json());
        if (!modules.is_array() || modules.empty()) {
            problem(field("modules"), "needs at least one module");
        } else {
            for (std::size_t i = 0; i < modules.size(); ++i) {
                const std::string at = "modules[" + std::to_string(i) + "]";
                const nlohmann::json& module = modules[i];
                if (!module.is_object()) {
                    problem(field(at), "must be an object");
                    continue;
                }
                const nlohmann::json type = module.value("type", nlohmann::json());
                if (!type.is_string() || KnownModuleTypes().count(type.get<std::string>()) == 0)
                    problem(field(at + ".type"), "unknown module type " + type.dump());
                else
                    moduleTypes.insert(type.get<std::string>());
                claimUuid(module.value("uuid", nlohmann::json()), at + ".uuid");
                if (!IsVersion(module.value("version", nlohmann::json())))
                    problem(field(at + ".version"), "must be three whole numbers");
            }
        }
        const nlohmann::json deps = m.value("dependencies", nlohmann::json::array());
        if (!deps.is_array()) {
            problem(field("dependencies"), "must be a list");
        } else {
            for (std::size_t i = 0; i < deps.size(); ++i) {
                const std::string at = "dependencies[" + std::to_string(i) + "]";
                // A script module dependency names an engine module, not a pack.
                if (deps[i].is_object() && deps[i].contains("module_name"))
                    continue;
                const nlohmann::json uuid = deps[i].is_object()
                                                ? deps[i].value("uuid", nlohmann::json())
                                                : nlohmann::json();
                if (!uuid.is_string() || !IsUuid(uuid.get<std::string>())) {
                    problem(field(at + ".uuid"), "not a uuid");
                    continue;
                }
                std::string lower = uuid.get<std::string>();
                std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
                pack.dependencies.emplace_back(lower, at + ".uuid");
            }
        }
        packs.push_back(std::move(pack));
    }

    for (const auto& pack : packs) {
        for (const auto& [uuid, at] : pack.dependencies) {
            const bool inside = std::any_of(packs.begin(), packs.end(), [&](const Pack& other) {
                return &other != &pack && other.headerUuid == uuid;
            });
            if (!inside)
                problem(pack.manifestPath + ": " + at,
                        "depends on " + uuid + ", which no other pack of this archive declares");
        }
    }
}

}  // namespace desktop
