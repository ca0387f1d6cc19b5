/*
 * Test-builds the templates of an assets folder and gathers the failures in one report. `Check`
 * lists the files, loads each through an asset store, builds it detached in a scene whose loop is
 * not run, and then adds what `CatalogChecker` finds. A template that throws is recorded and the
 * next one is still tried.
 */
#include "desktop/app/asset_checker.h"

#include <algorithm>
#include <exception>

#include "app/navigation/page_templates.h"
#include "desktop/app/catalog_checker.h"
#include "desktop/app/desktop_registration.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_template.h"

namespace desktop {

bool AssetCheckReport::AllLoaded() const {
    return FailureCount() == 0;
}

int AssetCheckReport::FailureCount() const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e.ok; }));
}

AssetCheckReport AssetChecker::Check(const std::filesystem::path& assetsFolder,
                                     const ExtraComponents& extra) {
    // The start scene is listed without a look at the disk, so a missing one fails in the load
    // below instead of being passed over.
    std::vector<std::string> files{kSceneFile};
    std::error_code ec;
    const auto pages = assetsFolder / kPagesFolder;
    if (std::filesystem::is_directory(pages, ec)) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(pages, ec)) {
            if (entry.path().extension() == ".json")
                found.push_back(std::string(kPagesFolder) + "/" + entry.path().filename().string());
        }
        // A directory iterator promises no order; sorting keeps reports comparable.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }

    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    engine::AssetStore assets(assetsFolder);
    PageTemplates pageTemplates;
    RegisterDesktopComponents(registry, assets, pageTemplates, extra);
    // Declared last, so it is destroyed before the loop, registry and store it was given.
    engine::Scene scene(loop, registry, assets);

    AssetCheckReport report;
    for (const auto& file : files) {
        AssetCheckEntry entry{file, true, {}};
        try {
            auto tmpl = assets.Load<engine::SceneTemplate>(file);
            auto built = scene.BuildDetached(*tmpl);
        } catch (const std::exception& e) {
            entry.ok = false;
            entry.error = e.what();
        }
        report.entries.push_back(std::move(entry));
    }
    report.problems = CatalogChecker::Check(assetsFolder);
    return report;
}

}  // namespace desktop
