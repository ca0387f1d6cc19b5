// Layout and input of a page of 200 widgets (100 list rows, each a button with a text label, in a
// scroll view whose content a vertical group and a fitter size). Target: under 0.5 ms a frame.
// Frames with drawing of a page-like scene (header, buttons, texts, a picture, a scroll list),
// full and idle, beside the minimal SDL2 + SDL_ttf program's frame measured in the same run;
// scroll lists of 1,000 and 10,000 rows; destroying a page of 16,000 rows.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "bench/reference/minimal_frame.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/font_library.h"
#include "engine/ui/draw/picture_file.h"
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

    explicit Page(int rowCount = 100) {
        log::SetConsoleEnabled(false);
        RegisterUiComponents(registry);
        container.Bind<TextureCache>(&textures);
        container.Bind<FontLibrary>(&fonts);
        scene = std::make_unique<Scene>(loop, registry, assets, &container);
        ui = std::make_unique<UiSystem>(*scene, nullptr);

        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < rowCount; ++i) {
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

// Holds a finger down at (270, y) and moves it up and down by `step` a frame, one move each
// benchmark iteration, then lifts it.
template <typename BenchPage>
void DragUpAndDown(BenchPage& page, benchmark::State& state, float y, float step) {
    UiInput& input = page.ui->Input();
    input.PointerDown({270, y});
    page.loop.RunFrame();
    int frame = 0;
    for (auto _ : state) {
        input.PointerMove({270, y + static_cast<float>((frame++ % 40) - 20) * step});
        page.loop.RunFrame();
    }
    input.PointerUp({270, y});
    page.loop.RunFrame();
}

// A drag up and down the list, one move a frame: hit testing, drag routing, scroll, layout.
void BM_LayoutAndInputFrame(benchmark::State& state) {
    Page page;
    DragUpAndDown(page, state, 600.0f, 15.0f);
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

// One row of a mods list: a tinted button with a title.
nlohmann::json Row(int i) {
    return {{"name", "mod_" + std::to_string(i)},
            {"rect", {{"size", {500, 90}}}},
            {"components", {{{"type", "Image"}, {"color", "#203040"}}, {{"type", "Button"}}}},
            {"children",
             {{{"name", "label"},
               {"rect", {{"stretch", true}, {"offsetMin", {16, 8}}, {"offsetMax", {16, 8}}}},
               {"components",
                {{{"type", "Text"},
                  {"text", "Add-on number " + std::to_string(i)},
                  {"fontSize", 26},
                  {"raycastTarget", false}}}}}}}};
}

// A scroll list filling `rect` with `rows` rows stacked by a vertical group sized by a fitter.
nlohmann::json List(int rows, nlohmann::json rect) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < rows; ++i)
        children.push_back(Row(i));
    return {{"name", "list"},
            {"rect", std::move(rect)},
            {"components", {{{"type", "Image"}, {"color", "#101820"}}, {{"type", "ScrollView"}}}},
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
               {"children", children}}}}};
}

// Vectors, so that `{Label(...)}` is a one-element list with every compiler.
nlohmann::json Box(const std::string& name, float x, float y, float w, float h,
                   std::vector<nlohmann::json> components,
                   std::vector<nlohmann::json> children = {}) {
    return {{"name", name},
            {"rect",
             {{"anchorMin", {0, 0}},
              {"anchorMax", {0, 0}},
              {"pivot", {0, 0}},
              {"position", {x, y}},
              {"size", {w, h}}}},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

nlohmann::json Label(const std::string& text, float size) {
    return {{"type", "Text"}, {"text", text}, {"fontSize", size}, {"raycastTarget", false}};
}

// An opaque picture for the page, written once per run.
std::filesystem::path PictureFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "modshelf-ui-bench";
    std::filesystem::create_directories(folder);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y), 90, 255);
    }
    SavePng(s, folder / "shot.png");
    SDL_FreeSurface(s);
    return folder;
}

// A page drawn on a canvas: a full-screen backdrop, a header with a title and a close button,
// texts, a picture, three buttons and a scroll list of `rows` rows.
struct DrawnPage {
    FrameLoop loop;
    ComponentRegistry registry;
    AssetStore assets{"."};
    TextureCache textures{PictureFolder()};
    FontLibrary fonts;
    Canvas canvas;
    DependencyContainer container;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<UiSystem> ui;

    explicit DrawnPage(int rows) {
        log::SetConsoleEnabled(false);
        RegisterUiComponents(registry);
        container.Bind<TextureCache>(&textures);
        container.Bind<FontLibrary>(&fonts);
        scene = std::make_unique<Scene>(loop, registry, assets, &container);
        ui = std::make_unique<UiSystem>(*scene, &canvas);
        nlohmann::json buttons = nlohmann::json::array();
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(Box("button" + std::to_string(i), 24.0f + 168.0f * i, 520, 156, 80,
                                  {{{"type", "Image"}, {"color", "#3a7bd5"}}, {{"type", "Button"}}},
                                  {Box("label", 0, 20, 156, 40, {Label("Button", 24)})}));
        }
        nlohmann::json page = {
            {"name", "Page"},
            {"rect", {{"stretch", true}}},
            {"components", {{{"type", "Image"}, {"color", "#f4f4f4"}}}},
            {"children",
             {Box("header", 0, 0, 540, 120, {{{"type", "Image"}, {"color", "#1d2b3a"}}},
                  {Box("title", 24, 36, 400, 48, {Label("Mods for the game", 34)}),
                   Box("closeButton", 444, 24, 72, 72,
                       {{{"type", "Image"}, {"color", "#e04040"}}, {{"type", "Button"}}})}),
              Box("intro", 24, 140, 492, 60, {Label("Pick an add-on and install it.", 24)}),
              Box("note", 24, 200, 492, 60, {Label("Each add-on works with its versions.", 22)}),
              Box("picture", 110, 270, 320, 180, {{{"type", "Image"}, {"sprite", "shot.png"}}}),
              Box("caption", 24, 460, 492, 40, {Label("Screenshot 1 of 4", 22)}), buttons[0],
              buttons[1], buttons[2], List(rows, {{"stretch", true}, {"offsetMin", {0, 620}}})}}};
        scene->Instantiate(*SceneTemplate::FromJson("page.json", page), scene->Root());
        loop.RunFrames(3);
    }
};

// A full frame: layout, drawing of every widget and the readable frame.
void BM_PageFullFrame(benchmark::State& state) {
    DrawnPage page(20);
    for (auto _ : state) {
        page.ui->Invalidate();
        page.loop.RunFrame();
    }
}
BENCHMARK(BM_PageFullFrame)->Unit(benchmark::kMicrosecond);

// A frame in which nothing changed: every step and routine runs, layout and drawing do not.
void BM_PageIdleFrame(benchmark::State& state) {
    DrawnPage page(20);
    for (auto _ : state)
        page.loop.RunFrame();
    state.counters["drawn"] = page.ui->FrameDrawn() ? 1 : 0;
}
BENCHMARK(BM_PageIdleFrame)->Unit(benchmark::kMicrosecond);

// The minimal SDL2 + SDL_ttf program's frame (one rectangle, one text line), in the same run.
void BM_MinimalSdlFrame(benchmark::State& state) {
    reference::MinimalFrame frame;
    if (!frame.Ok()) {
        state.SkipWithError("no software renderer or font");
        return;
    }
    int n = 0;
    for (auto _ : state)
        frame.Draw(n++);
}
BENCHMARK(BM_MinimalSdlFrame)->Unit(benchmark::kMicrosecond);

void BM_List1000IdleFrame(benchmark::State& state) {
    DrawnPage page(1000);
    for (auto _ : state)
        page.loop.RunFrame();
}
BENCHMARK(BM_List1000IdleFrame)->Unit(benchmark::kMicrosecond);

// Dragging the 1,000-row list: input, scroll, layout and drawing each frame.
void BM_List1000DragFrame(benchmark::State& state) {
    DrawnPage page(1000);
    DragUpAndDown(page, state, 900.0f, 10.0f);
}
BENCHMARK(BM_List1000DragFrame)->Unit(benchmark::kMicrosecond);

// One layout pass over a list of N rows: linear in the rows.
void BM_ListLayout(benchmark::State& state) {
    DrawnPage page(static_cast<int>(state.range(0)));
    for (auto _ : state)
        page.ui->RunLayout();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListLayout)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Destroying a page of 16,000 rows (48,000 components) at once.
void BM_DestroyPage16000Rows(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(16000);
        SceneObject* root = page->scene->Find("Mods");
        state.ResumeTiming();
        root->DestroyImmediate();
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestroyPage16000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
