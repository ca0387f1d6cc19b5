// CatalogChecker: checks the catalog side of an assets folder, the data the page templates only
// point at: the mods and their screenshot lists, the add-on archives, every picture, the string
// table and the settings page's language panels. Each fault is one AssetProblem naming the file
// and the field. UI thread only.
#pragma once

#include <cstdint>
#include <filesystem>

#include "desktop/app/asset_problem.h"

namespace desktop {

class CatalogChecker {
  public:
    static constexpr const char* kCatalogFile = "data/mods.json";
    static constexpr const char* kAddonsFolder = "addons";
    static constexpr const char* kStringTableFile = "strings/translations.csv";
    // A mod's screenshot list: "data/mod_images_<id>.json".
    static std::string ScreenshotListFile(std::int32_t id);

    // Checks `assetsFolder`. Without a catalog file only the pictures, the string table and the
    // settings panels are checked (an assets folder for a demo has no mods).
    static AssetProblems Check(const std::filesystem::path& assetsFolder);
};

}  // namespace desktop
