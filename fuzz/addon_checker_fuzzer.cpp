// The add-on checker on any archive. The first byte chooses: bit 0 a bundle (.mcaddon) or a pack
// (.mcpack); bit 1 whether the rest is the archive's bytes as they stand, or entries to zip here
// (NUL-separated name and content pairs, so that the search reaches the manifest checks without
// having to find a valid zip first); bit 2 whether those entries are marked as symbolic links.
// Every outcome is problems naming a field, never a crash.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/app/addon_checker.h"
#include "fuzz/fuzz_support.h"

namespace {

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t nul = text.find('\0');
        parts.push_back(text.substr(0, nul));
        if (nul == std::string_view::npos)
            return parts;
        text.remove_prefix(nul + 1);
    }
}

// Zips the pairs of `parts` at `path`; names libzip refuses are left out.
void WriteEntries(const std::filesystem::path& path, const std::vector<std::string_view>& parts,
                  bool links) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        std::abort();
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string name(parts[i]);
        zip_source_t* source =
            zip_source_buffer(archive, parts[i + 1].data(), parts[i + 1].size(), 0);
        if (source == nullptr)
            continue;
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            continue;
        }
        if (links)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, 0120777u << 16);
    }
    if (zip_close(archive) != 0)
        zip_discard(archive);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::filesystem::path archive =
        fuzz::Scratch() / ((mode & 1) != 0 ? "fuzz.mcaddon" : "fuzz.mcpack");
    std::filesystem::remove(archive);
    if ((mode & 2) != 0)
        std::ofstream(archive, std::ios::binary) << rest;
    else
        WriteEntries(archive, Split(rest), (mode & 4) != 0);

    desktop::AssetProblems problems;
    desktop::AddonChecker().Check(archive, "addons/fuzz", problems);
    for (const auto& problem : problems) {
        if (problem.file.empty() || problem.field.empty() || problem.message.empty())
            std::abort();
    }
    return 0;
}
