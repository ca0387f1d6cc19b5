// The catalog side of the asset checker on a small assets folder written from the input: its
// NUL-separated parts are the settings page, the catalog, mod 0's screenshot list and the string
// table, and the last part names one more file in data/ (a screenshot list of another id). (The
// templates' own check is the scene loader's target.) Every outcome is problems naming a file
// and a field, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/app/catalog_checker.h"
#include "fuzz/fuzz_support.h"

namespace {

const char* const kFiles[] = {"pages/settings.json", "data/mods.json", "data/mod_images_0.json",
                              "strings/translations.csv"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::Scratch() / "assets";
    std::filesystem::remove_all(folder);
    for (const char* sub : {"pages", "data", "strings"})
        std::filesystem::create_directories(folder / sub);

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (std::size_t i = 0; i <= std::size(kFiles) && !rest.empty(); ++i) {
        const std::size_t nul = rest.find('\0');
        parts.push_back(rest.substr(0, nul));
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    }
    for (std::size_t i = 0; i < parts.size() && i < std::size(kFiles); ++i)
        std::ofstream(folder / kFiles[i], std::ios::binary) << parts[i];
    if (parts.size() > std::size(kFiles)) {
        // Only a plain name: the file goes inside the folder.
        const std::string name(parts.back());
        if (!name.empty() && name.size() < 200 && name.find('/') == std::string::npos &&
            name != "." && name != "..")
            std::ofstream(folder / "data" / name) << "{}";
    }

    for (const auto& problem : desktop::CatalogChecker::Check(folder)) {
        if (problem.file.empty() || problem.field.empty() || problem.message.empty())
            std::abort();
    }
    return 0;
}
