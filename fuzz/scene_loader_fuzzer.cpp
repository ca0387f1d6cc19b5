// The scene and template loader with every component the desktop program registers, as the asset
// checker runs it: any JSON either builds or fails with a LoadError, never another way. The
// assets folder holds a few parts for the input to place and override, among them two that
// place each other.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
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

// A part with a reference inside it, one that places it, and two that place each other.
constexpr const char* kParts[][2] = {
    {"parts/card.json",
     R"({"name": "card", "components": [{"type": "SnapPager", "content": "body"}], "children": [
        {"name": "body", "components": [{"type": "Image", "color": "#ffffffff"}], "children": [
          {"name": "label", "components": [{"type": "Text", "text": "hi"}]}]}]})"},
    {"parts/nest.json",
     R"({"name": "nest", "children": [{"name": "inner", "part": "parts/card.json",
        "overrides": {"body/label": {"Text.text": "nested"}}}]})"},
    {"parts/loop_a.json", R"({"name": "a", "children": [{"part": "parts/loop_b.json"}]})"},
    {"parts/loop_b.json", R"({"part": "./parts/loop_a.json"})"},
};

struct World {
    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    PageTemplates pageTemplates;
    // Asset references other than the parts fail as missing files do.
    engine::AssetStore assets{fuzz::Scratch() / "assets"};
    std::unique_ptr<engine::Scene> scene;
    World() {
        std::filesystem::create_directories(assets.Root() / "parts");
        for (const auto& [file, text] : kParts)
            std::ofstream(assets.Root() / file) << text;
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
