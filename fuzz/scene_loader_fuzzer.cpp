// The scene and template loader with every component the desktop program registers, as the asset
// checker runs it: any JSON either builds or fails with a LoadError, never another way.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/navigation/page_templates.h"
#include "desktop/app/desktop_registration.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_template.h"
#include "fuzz/fuzz_support.h"

namespace {

struct World {
    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    PageTemplates pageTemplates;
    // An empty folder: asset references fail as missing files do.
    engine::AssetStore assets{fuzz::Scratch() / "assets"};
    std::unique_ptr<engine::Scene> scene;
    World() {
        std::filesystem::create_directories(assets.Root());
        desktop::RegisterDesktopComponents(registry, assets, pageTemplates);
        scene = std::make_unique<engine::Scene>(loop, registry, assets);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json root = nlohmann::json::parse(data, data + size, nullptr, false);
    if (root.is_discarded())
        return 0;
    auto tmpl = engine::SceneTemplate::FromJson("pages/fuzz.json", std::move(root));
    try {
        TheWorld().scene->BuildDetached(*tmpl);
    } catch (const engine::LoadError&) {
    }
    return 0;
}
