// Layout and input of a page of 200 widgets (100 list rows, each a button with a text label, in a
// scroll view whose content a vertical group and a fitter size). Target: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/draw/font_library.h"
#include "engine/ui/draw/texture_cache.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

struct Page {
    FrameLoop loop;
    ComponentRegistry registry;
    AssetStore assets{"."};
    TextureCache textures{"."};
    FontLibrary fonts;
    DependencyContainer container;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<UiSystem> ui;

    Page() {
        log::SetConsoleEnabled(false);
        RegisterUiComponents(registry);
        container.Bind<TextureCache>(&textures);
        container.Bind<FontLibrary>(&fonts);
        scene = std::make_unique<Scene>(loop, registry, assets, &container);
        ui = std::make_unique<UiSystem>(*scene, nullptr);

        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < 100; ++i) {
            rows.push_back(
                {{"name", "mod_" + std::to_string(i)},
                 {"rect", {{"size", {500, 90}}}},
                 {"components", {{{"type", "Image"}, {"color", "#203040"}}, {{"type", "Button"}}}},
                 {"children",
                  {{{"name", "label"},
                    {"rect", {{"stretch", true}, {"offsetMin", {16, 8}}, {"offsetMax", {16, 8}}}},
                    {"components",
                     {{{"type", "Text"},
                       {"text", "Add-on number " + std::to_string(i) + " with a longer title"},
                       {"fontSize", 26},
                       {"raycastTarget", false}}}}}}}});
        }
        nlohmann::json page = {
            {"name", "Mods"},
            {"rect", {{"stretch", true}}},
            {"children",
             {{{"name", "list"},
               {"rect", {{"stretch", true}, {"offsetMin", {0, 100}}}},
               {"components", {{{"type", "Image"}}, {{"type", "ScrollView"}}}},
               {"children",
                {{{"name", "content"},
                  {"rect",
                   {{"anchorMin", {0, 0}},
                    {"anchorMax", {1, 0}},
                    {"pivot", {0.5, 0}},
                    {"size", {0, 100}}}},
                  {"components",
                   {{{"type", "VerticalLayoutGroup"},
                     {"spacing", 10},
                     {"padding", 20},
                     {"childAlignment", "UpperCenter"}},
                    {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}}},
                  {"children", rows}}}}}}}};
        scene->Instantiate(*SceneTemplate::FromJson("bench.json", page), scene->Root());
        loop.RunFrames(2);
    }
};

// A drag up and down the list, one move a frame: hit testing, drag routing, scroll, layout.
void BM_LayoutAndInputFrame(benchmark::State& state) {
    Page page;
    UiInput& input = page.ui->Input();
    input.PointerDown({270, 600});
    page.loop.RunFrame();
    int frame = 0;
    for (auto _ : state) {
        const float y = 600.0f + static_cast<float>((frame++ % 40) - 20) * 15.0f;
        input.PointerMove({270, y});
        page.loop.RunFrame();
    }
    input.PointerUp({270, 600});
    page.loop.RunFrame();
}
BENCHMARK(BM_LayoutAndInputFrame)->Unit(benchmark::kMicrosecond);

// Taps on rows: press, release and click routing each frame.
void BM_TapFrame(benchmark::State& state) {
    Page page;
    UiInput& input = page.ui->Input();
    bool pressed = false;
    for (auto _ : state) {
        if (pressed) {
            input.PointerUp({270, 400});
        } else {
            input.PointerDown({270, 400});
        }
        pressed = !pressed;
        page.loop.RunFrame();
    }
}
BENCHMARK(BM_TapFrame)->Unit(benchmark::kMicrosecond);

void BM_LayoutPass(benchmark::State& state) {
    Page page;
    for (auto _ : state)
        page.ui->RunLayout();
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
