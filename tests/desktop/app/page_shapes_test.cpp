// Every registered page of the shipped assets, on the screen shapes of today's phones and a tablet
// and at the text sizes people choose (1.0, 1.3 and the largest, 2.0): nothing drawn lies off the
// screen (what a scroll view or a pager clips counts only where it shows), no text runs out of its
// own rectangle, and no two texts of a page overlap.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/navigation/page_config_builder.h"
#include "app/navigation/windows_manager.h"
#include "desktop/app/desktop_app.h"
#include "desktop/automation/node_path.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_system.h"
#include "tests/fixtures/demo_components/demo_registration.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::Rect;
using engine::SceneObject;

// Rounding of the layout and of glyph metrics: less than a pixel on the reference screen.
constexpr float kSlack = 1.0f;

struct Shape {
    const char* name;
    engine::PixelSize screen;  // any size of that shape
};

// What one page shows: each drawn node's visible part, and each text line's, with the node's path.
struct Drawn {
    std::string path;
    Rect visible;
};
struct TextLine {
    std::string path;
    Rect box;      // the line as laid out
    Rect visible;  // the part a clip lets show
    Rect own;      // the label's rectangle
};

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
    return s.str();
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.Right() <= outer.Right() + kSlack && inner.Bottom() <= outer.Bottom() + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.Right() - kSlack && b.x < a.Right() - kSlack && a.y < b.Bottom() - kSlack &&
           b.y < a.Bottom() - kSlack;
}

bool DrawsSomething(SceneObject& node) {
    for (const auto& c : node.Components()) {
        auto* g = dynamic_cast<engine::Graphic*>(c.get());
        if (g == nullptr || !g->IsActive() || !g->IsShown() || g->DrawColor().a == 0)
            continue;
        if (auto* text = dynamic_cast<engine::Text*>(g); text != nullptr && text->text.empty())
            continue;
        return true;
    }
    return false;
}

void Collect(SceneObject& node, const std::string& path, const Rect& clip,
             std::vector<Drawn>& drawn, std::vector<TextLine>& lines) {
    if (!node.ActiveSelf())
        return;
    const Rect rect = engine::RectLayout::WorldRect(node);
    const Rect visible = clip.Intersect(rect);
    if (DrawsSomething(node) && !visible.IsEmpty()) {
        drawn.push_back({path, visible});
        auto* text = node.GetComponent<engine::Text>();
        const engine::TextLayout* layout = text != nullptr ? text->Layout() : nullptr;
        if (layout != nullptr && !text->text.empty()) {
            for (const auto& line : layout->Lines()) {
                if (line.width <= 0.0f)
                    continue;
                const Rect box{rect.x + line.x, rect.y + line.y, line.width, line.height};
                const Rect shown = clip.Intersect(box);
                if (!shown.IsEmpty())
                    lines.push_back({path, box, shown, rect});
            }
        }
    }
    const Rect inner = engine::UiInput::ClipsChildren(node) ? visible : clip;
    if (inner.IsEmpty())
        return;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        Collect(*node.Child(i), path + "/" + node.Child(i)->Name(), inner, drawn, lines);
}

// The faults of the page under `page` on `screen`, one line each.
std::vector<std::string> Faults(SceneObject& page, const Rect& screen) {
    std::vector<Drawn> drawn;
    std::vector<TextLine> lines;
    // Only scroll views and pagers clip: a page's own nodes show wherever they are laid out.
    const Rect unclipped{-1e6f, -1e6f, 2e6f, 2e6f};
    Collect(page, page.Name(), unclipped, drawn, lines);
    std::vector<std::string> faults;
    for (const auto& d : drawn) {
        if (!Inside(d.visible, screen))
            faults.push_back(d.path + " " + Describe(d.visible) + " is off the screen");
    }
    for (const auto& l : lines) {
        if (!Inside(l.box, l.own))
            faults.push_back(l.path + ": a line " + Describe(l.box) +
                             " runs out of its rectangle " + Describe(l.own));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (lines[i].path != lines[j].path && Overlap(lines[i].visible, lines[j].visible))
                faults.push_back(lines[i].path + " " + Describe(lines[i].visible) + " overlaps " +
                                 lines[j].path + " " + Describe(lines[j].visible));
        }
    }
    return faults;
}

struct World {
    fs::path folder;
    std::ostringstream out, err;
    std::unique_ptr<DesktopApp> app;

    World(const Shape& shape, float fontScale)
        : folder(fs::temp_directory_path() / ("modshelf_shapes_" + std::string(shape.name) + "_" +
                                              std::to_string(static_cast<int>(fontScale * 100)) +
                                              "_" + std::to_string(::getpid()))) {
        engine::log::SetConsoleEnabled(false);
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        // A second run in English: the consent choices are made.
        std::ofstream(folder / "data" / "preferences.json")
            << R"({"format": 1, "entries": {"IsAdmobNpa": {"string": "0"},)"
               R"( "IsUnityAdsConsent": {"string": "true"}, "locale": {"string": "en"}}})";
        DesktopOptions options;
        options.display = DisplayMode::Headless;
        options.assetsDir = "assets";
        options.dataDir = folder / "data";
        options.downloadsDir = folder / "downloads";
        options.gameDir = folder / "game";
        options.windowSize = shape.screen;
        options.windowSizeGiven = true;
        options.fontScale = fontScale;
        app = std::make_unique<DesktopApp>(options, out, err, RegisterDemoComponents);
    }
    ~World() {
        app.reset();
        fs::remove_all(folder);
    }

    bool StartUntilMainMenu() {
        int code = 0;
        if (!app->Open(code))
            return false;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            app->Step();
            if (FindFirstActive(*app->Top(), "**/MainMenu") != nullptr &&
                FindFirstActive(*app->Top(), "**/Loading") == nullptr)
                return true;
        }
        return false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Step();
    }
    WindowsManager& Navigator() {
        return *FindFirstActive(*app->Top(), "Core")->GetComponent<WindowsManager>();
    }
};

// The requests a page is shown with, each named: the one every page can take (the first mod, a
// message's key, no callbacks), and the views some pages have besides.
std::vector<std::pair<std::string, std::shared_ptr<PageConfig>>> Requests(PageType type) {
    std::vector<std::pair<std::string, std::shared_ptr<PageConfig>>> requests{
        {PageTypeName(type),
         PageConfigBuilder(type).AddData("id", 0).AddData("locKey", "file_saved").Build()}};
    if (type == PageType::Consent)
        requests.push_back({"Consent, ad settings",
                            PageConfigBuilder(type).AddData("subPage", "settings").Build()});
    if (type == PageType::InstallResult)
        requests.push_back(
            {"InstallResult, saved", PageConfigBuilder(type)
                                         .AddData("road", "saved")
                                         .AddData("savedFile", "Ruby Tools (1).mcaddon")
                                         .Build()});
    return requests;
}

// Per text size, so that the sizes run side by side.
class PageShapes : public ::testing::TestWithParam<float> {};

TEST_P(PageShapes, EveryPageFitsEveryShape) {
    const float fontScale = GetParam();
    const std::vector<Shape> shapes{
        {"16x9", {450, 800}},   // 540 x 960
        {"20x9", {540, 1200}},  // the reference phone
        {"21x9", {360, 840}},   // 540 x 1260
        {"4x3", {600, 800}},    // a tablet held upright: 540 x 720
    };
    for (const Shape& shape : shapes) {
        const std::string combination =
            std::string(shape.name) + " x" + std::to_string(fontScale).substr(0, 4);
        SCOPED_TRACE(combination);
        World world(shape, fontScale);
        ASSERT_TRUE(world.StartUntilMainMenu()) << world.err.str();
        const Rect screen = world.app->Ui()->Scaler().RootRect();
        WindowsManager& nav = world.Navigator();
        // Every page the navigator can show: the authored entries and the registered templates
        // (read on a page's first request, so not all in `pages` yet).
        std::vector<PageType> types;
        auto add = [&types](PageType type) {
            if (std::find(types.begin(), types.end(), type) == types.end())
                types.push_back(type);
        };
        if (nav.pageTemplates != nullptr) {
            for (const auto& entry : nav.pageTemplates->Entries())
                add(entry.type);
        }
        for (const auto& entry : nav.pages)
            add(entry.type);
        ASSERT_FALSE(types.empty());
        for (PageType type : types) {
            for (const auto& request : Requests(type)) {
                SCOPED_TRACE(request.first);
                nav.ShowWindow(request.second, false);
                // Long enough for the pages' entrance motions and the pagers to settle.
                world.Frames(60);
                SceneObject* page = nav.OpenedPage(type);
                ASSERT_NE(page, nullptr);
                for (const std::string& fault : Faults(*page, screen))
                    ADD_FAILURE() << combination << ": " << fault;
                nav.GoBack();
                world.Frames(2);
            }
        }
    }
}

// The default, a common larger setting, and the largest phones offer (where what no longer fits
// must scroll or draw smaller, never leave the screen or overlap).
INSTANTIATE_TEST_SUITE_P(TextSizes, PageShapes, ::testing::Values(1.0f, 1.3f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& scale) {
                             return "x" + std::to_string(static_cast<int>(scale.param * 100));
                         });

}  // namespace
}  // namespace desktop
