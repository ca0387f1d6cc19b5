#include "desktop/app/addon_checker.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/json_nesting.h"
#include "engine/storage/shared_library.h"

namespace desktop {

namespace {

// libzip (and libcrypto, which it brings) is loaded when the first archive is checked, not at
// start: only the asset check reads archives, and loading them at start was a share of the time
// to the first frame. The functions used are looked up once.
struct ZipLibrary {
    zip_t* (*open)(const char*, int, int*) = nullptr;
    void (*discard)(zip_t*) = nullptr;
    void (*error_init_with_code)(zip_error_t*, int) = nullptr;
    const char* (*error_strerror)(zip_error_t*) = nullptr;
    void (*error_fini)(zip_error_t*) = nullptr;
    zip_int64_t (*get_num_entries)(zip_t*, zip_flags_t) = nullptr;
    const char* (*get_name)(zip_t*, zip_uint64_t, zip_flags_t) = nullptr;
    int (*file_get_external_attributes)(zip_t*, zip_uint64_t, zip_flags_t, zip_uint8_t*,
                                        zip_uint32_t*) = nullptr;
    void (*stat_init)(zip_stat_t*) = nullptr;
    int (*stat_index)(zip_t*, zip_uint64_t, zip_flags_t, zip_stat_t*) = nullptr;
    zip_file_t* (*fopen_index)(zip_t*, zip_uint64_t, zip_flags_t) = nullptr;
    zip_int64_t (*fread)(zip_file_t*, void*, zip_uint64_t) = nullptr;
    int (*fclose)(zip_file_t*) = nullptr;
    const char* (*strerror)(zip_t*) = nullptr;
    const char* (*file_strerror)(zip_file_t*) = nullptr;
    std::string error;  // why the library is not usable; empty when it is

    ZipLibrary() {
        engine::SharedLibrary library("libzip.so.4", "libzip");
        library.Find(open, "zip_open");
        library.Find(discard, "zip_discard");
        library.Find(error_init_with_code, "zip_error_init_with_code");
        library.Find(error_strerror, "zip_error_strerror");
        library.Find(error_fini, "zip_error_fini");
        library.Find(get_num_entries, "zip_get_num_entries");
        library.Find(get_name, "zip_get_name");
        library.Find(file_get_external_attributes, "zip_file_get_external_attributes");
        library.Find(stat_init, "zip_stat_init");
        library.Find(stat_index, "zip_stat_index");
        library.Find(fopen_index, "zip_fopen_index");
        library.Find(fread, "zip_fread");
        library.Find(fclose, "zip_fclose");
        library.Find(strerror, "zip_strerror");
        library.Find(file_strerror, "zip_file_strerror");
        error = library.Error();
    }
};

// The library, loaded on first use (a static's initialisation is thread-safe).
const ZipLibrary& Zip() {
    static const ZipLibrary library;
    return library;
}

struct ZipCloser {
    void operator()(zip_t* archive) const { Zip().discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// Add-on files are small; a manifest larger than this is not one the game would read.
constexpr zip_uint64_t kMaxManifestBytes = 1 << 20;
// Manifests are a few levels deep; a deeper one is built to overflow a reader.
constexpr int kMaxManifestLevels = 256;

// What an honest add-on unpacks to. Its files are pictures, sounds and small texts: none is tens
// of megabytes, and deflate packs such content a few times, not a hundred times, over. An archive
// past these bounds is built to fill the disk of whoever unpacks it (a zip bomb). Small entries
// may pack tighter (a blank texture), and cannot fill a disk, so the ratio counts only above a
// size, for each entry and for the whole archive.
constexpr zip_uint64_t kMaxEntryBytes = 64ull << 20;
constexpr zip_uint64_t kMaxArchiveBytes = 1ull << 30;
constexpr zip_uint64_t kMaxRatio = 100;
constexpr zip_uint64_t kRatioFromBytes = 1ull << 20;

bool RatioTooHigh(zip_uint64_t unpacked, zip_uint64_t packed) {
    return unpacked > kRatioFromBytes && unpacked / kMaxRatio > packed;
}

// Sizes are the archive's claims, any 64-bit number: a sum of them must not wrap round to a
// small one.
zip_uint64_t AddCapped(zip_uint64_t a, zip_uint64_t b) {
    return b > std::numeric_limits<zip_uint64_t>::max() - a
               ? std::numeric_limits<zip_uint64_t>::max()
               : a + b;
}

std::string MiB(zip_uint64_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

// Why an entry name is unsafe to unpack, or empty when it is a plain relative path. An unpacker
// joins the name to its folder: an absolute or drive path, or a ".." step, would land outside it,
// and a backslash is a separator on one system and a name character on another.
std::string UnsafeName(const std::string& name) {
    if (name.empty())
        return "entry has no name";
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return "entry name starts with a drive";
    if (name[0] == '/')
        return "entry name is an absolute path";
    if (name.find('\\') != std::string::npos)
        return "entry name holds a backslash";
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return "entry name leaves the archive's folder";
        start = end + 1;
    }
    return {};
}

// Why an entry is not a plain file or folder, or empty. Only archives made on a Unix system say
// what kind of file an entry is; a link would point its target anywhere on the disk.
std::string UnsafeKind(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (Zip().file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX)
        return {};
    const zip_uint32_t kind = (attributes >> 16) & 0170000;
    if (kind == 0120000)
        return "entry is a symbolic link";
    if (kind != 0 && kind != 0100000 && kind != 0040000)
        return "entry is not a plain file or folder";
    return {};
}

// Unpacks entry `index` as an unpacker would, up to one byte past its `claimed` size, keeping the
// bytes in `out` when it is given. Empty when it reads whole and as claimed, else why not.
std::string Unpack(zip_t* archive, zip_uint64_t index, zip_uint64_t claimed, std::string* out) {
    zip_file_t* entry = Zip().fopen_index(archive, index, 0);
    if (entry == nullptr)
        return std::string("cannot be read: ") + Zip().strerror(archive);
    std::string chunk(64 * 1024, '\0');
    zip_uint64_t total = 0;
    std::string why;
    while (true) {
        const zip_int64_t got = Zip().fread(entry, chunk.data(), chunk.size());
        if (got < 0) {
            why = std::string("cannot be read (damaged entry): ") + Zip().file_strerror(entry);
            break;
        }
        if (got == 0)
            break;
        total += static_cast<zip_uint64_t>(got);
        if (total > claimed) {
            why = "unpacks to more than the " + std::to_string(claimed) + " bytes it claims";
            break;
        }
        if (out != nullptr)
            out->append(chunk.data(), static_cast<std::size_t>(got));
    }
    Zip().fclose(entry);
    if (why.empty() && total != claimed)
        why = "unpacks to " + std::to_string(total) + " bytes, not the " + std::to_string(claimed) +
              " it claims";
    return why;
}

bool IsVersion(const nlohmann::json& v) {
    return v.is_array() && v.size() == 3 &&
           std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) {
               return n.is_number_integer() && n.get<long long>() >= 0;
           });
}

// A manifest version (three whole numbers, checked by IsVersion) as "1.2.0".
std::string Dotted(const nlohmann::json& v) {
    std::string text;
    for (const auto& n : v)
        text += (text.empty() ? "" : ".") + std::to_string(n.get<long long>());
    return text;
}

// Keeps the higher of two manifest versions in `highest` (as the list of numbers).
void KeepHighest(nlohmann::json& highest, const nlohmann::json& v) {
    if (!IsVersion(v))
        return;
    std::vector<long long> candidate = v.get<std::vector<long long>>();
    if (highest.is_null() || highest.get<std::vector<long long>>() < candidate)
        highest = v;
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

AddonSummary AddonChecker::Check(const std::filesystem::path& archivePath, const std::string& file,
                                 AssetProblems& problems) {
    AddonSummary summary;
    auto problem = [&](const std::string& field, const std::string& message) {
        problems.push_back({file, field, message});
    };
    const std::string ext = archivePath.extension().string();
    if (ext != ".mcpack" && ext != ".mcaddon") {
        problem("extension", "an add-on is a .mcpack or a .mcaddon, not '" + ext + "'");
        return summary;
    }
    if (!Zip().error.empty()) {
        problem("archive", "cannot be checked: " + Zip().error);
        return summary;
    }
    int error = 0;
    ZipHandle archive(Zip().open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        zip_error_t why;
        Zip().error_init_with_code(&why, error);
        problem("archive", std::string("not a readable zip: ") + Zip().error_strerror(&why));
        Zip().error_fini(&why);
        return summary;
    }

    // Every entry: a safe name and kind, a plausible size, and bytes that unpack as claimed.
    // Manifests: "manifest.json" at the root of a pack, "<folder>/manifest.json" in a bundle.
    const bool bundle = ext == ".mcaddon";
    std::vector<std::pair<std::string, std::string>> manifests;  // path, text
    const zip_int64_t count = Zip().get_num_entries(archive.get(), 0);
    zip_uint64_t unpackedTotal = 0;
    zip_uint64_t packedTotal = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = Zip().get_name(archive.get(), index, 0);
        const std::string entry = name != nullptr ? name : "";
        const std::string label = entry.empty() ? "entry " + std::to_string(i) : entry;
        std::string why = UnsafeName(entry);
        if (why.empty())
            why = UnsafeKind(archive.get(), index);
        if (!why.empty()) {
            problem(label, why);
            continue;
        }
        zip_stat_t st;
        Zip().stat_init(&st);
        if (Zip().stat_index(archive.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_COMP_SIZE)) {
            problem(label, "cannot be read (no size)");
            continue;
        }
        unpackedTotal = AddCapped(unpackedTotal, st.size);
        packedTotal = AddCapped(packedTotal, st.comp_size);
        if (st.size > kMaxEntryBytes) {
            problem(label, "unpacks to " + std::to_string(st.size) + " bytes, more than the " +
                               MiB(kMaxEntryBytes) + " an add-on's file may have");
            continue;
        }
        if (RatioTooHigh(st.size, st.comp_size)) {
            problem(label, "packs " + std::to_string(st.size) + " bytes into " +
                               std::to_string(st.comp_size) + ", more than " +
                               std::to_string(kMaxRatio) + " to 1");
            continue;
        }
        if (unpackedTotal > kMaxArchiveBytes)
            continue;  // reported once below; the rest is not unpacked
        const auto slash = entry.find('/');
        const bool atRoot = entry == "manifest.json";
        const bool inFolder = slash != std::string::npos && slash > 0 &&
                              entry.compare(slash, std::string::npos, "/manifest.json") == 0;
        const bool manifest = bundle ? inFolder : atRoot;
        if (manifest && st.size > kMaxManifestBytes) {
            problem(entry, "cannot be read or is too large");
            continue;
        }
        std::string text;
        why = Unpack(archive.get(), index, st.size, manifest ? &text : nullptr);
        if (!why.empty()) {
            problem(entry, why);
            continue;
        }
        if (manifest)
            manifests.emplace_back(entry, std::move(text));
    }
    if (unpackedTotal > kMaxArchiveBytes)
        problem("archive", "unpacks to " + std::to_string(unpackedTotal) +
                               " bytes, more than the " + MiB(kMaxArchiveBytes) +
                               " an add-on may have");
    else if (RatioTooHigh(unpackedTotal, packedTotal))
        problem("archive", "packs " + std::to_string(unpackedTotal) + " bytes into " +
                               std::to_string(packedTotal) + ", more than " +
                               std::to_string(kMaxRatio) + " to 1");
    if (manifests.empty()) {
        problem(bundle ? "<pack folder>/manifest.json" : "manifest.json",
                bundle ? "no pack folder with a manifest.json" : "no manifest.json at the root");
        return summary;
    }

    std::vector<Pack> packs;
    nlohmann::json highestVersion;
    nlohmann::json highestMinEngine;
    for (const auto& manifest : manifests) {
        // Named, not structured bindings: the lambdas below capture them, which clang 14 refuses.
        const std::string& path = manifest.first;
        const std::string& text = manifest.second;
        if (!engine::JsonNestsWithin(text, kMaxManifestLevels)) {
            problem(path, "nested deeper than " + std::to_string(kMaxManifestLevels) + " levels");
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
            KeepHighest(highestVersion, header.value("version", nlohmann::json()));
            KeepHighest(highestMinEngine, header.value("min_engine_version", nlohmann::json()));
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
                    summary.moduleTypes.insert(type.get<std::string>());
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
        // Named, not structured bindings: the lambda below captures them, which clang 14 refuses.
        for (const auto& dependency : pack.dependencies) {
            const std::string& uuid = dependency.first;
            const std::string& at = dependency.second;
            const bool inside = std::any_of(packs.begin(), packs.end(), [&](const Pack& other) {
                return &other != &pack && other.headerUuid == uuid;
            });
            if (!inside)
                problem(pack.manifestPath + ": " + at,
                        "depends on " + uuid + ", which no other pack of this archive declares");
        }
    }
    if (!highestVersion.is_null())
        summary.version = Dotted(highestVersion);
    if (!highestMinEngine.is_null())
        summary.minEngineVersion = Dotted(highestMinEngine);
    return summary;
}

}  // namespace desktop
