// AssetChecker: loads the start scene, every page template and every part of an assets folder,
// building each one detached (no injection, no lifecycle step), and reports what fails. UI thread
// only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/app/asset_problem.h"
#include "desktop/app/desktop_registration.h"

namespace desktop {

struct AssetCheckEntry {
    std::string file;  // relative to the folder: "scene.json", "pages/main_menu.json"
    bool ok = true;
    std::string error;  // the load error, which names the file, node path and field
};

struct AssetCheckReport {
    std::vector<AssetCheckEntry> entries;
    // What the catalog check found (CatalogChecker): one entry per fault.
    AssetProblems problems;

    // Every template loaded.
    bool AllLoaded() const;
    int FailureCount() const;
    // Every template loaded and the catalog check found nothing.
    bool Passed() const { return AllLoaded() && problems.empty(); }
};

class AssetChecker {
  public:
    // The start scene and the templates the checker reads.
    static constexpr const char* kSceneFile = "scene.json";
    static constexpr const char* kPagesFolder = "pages";
    static constexpr const char* kPartsFolder = "pages/parts";

    // Checks `assetsFolder`: "scene.json" (a missing one is a failure), then every
    // "pages/*.json" and every "pages/parts/*.json" in name order, each part on its own as well as
    // with the overrides of the templates that place it. Data assets and pictures that the
    // templates name are loaded with them, so a broken reference fails the template that holds it.
    // Then the catalog, the add-on archives, the pictures, the string table and the settings panels
    // (CatalogChecker). `extra` registers component types beyond the product's (a test fixture's).
    static AssetCheckReport Check(const std::filesystem::path& assetsFolder,
                                  const ExtraComponents& extra = {});
};

}  // namespace desktop
