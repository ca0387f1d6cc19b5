// Draws the theme gallery (tests/fixtures/theme-gallery, the app's theme and pictures) at several
// output sizes, as windows of those sizes would show it, and checks what a person would look for:
// the picture variant nearest the scale is used, a sliced shape's corners are the picture's own
// pixels one to one when the scale matches a variant, and its edges carry no seams. The frames
// are saved under the temporary folder ("modshelf-gallery") for a look.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/di/dependency_container.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/draw/font_library.h"
#include "engine/ui/draw/texture_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace engine {

inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

constexpr const char* kGallery = "tests/fixtures/theme-gallery";

bool Near(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

struct GalleryRender : ::testing::Test {
    FrameLoop loop;
    ComponentRegistry registry;
    AssetStore assets{kGallery};
    TextureCache textures{kGallery};
    FontLibrary fonts;
    DependencyContainer container;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<UiSystem> ui;

    GalleryRender() {
        RegisterUiComponents(registry);
        container.Bind<TextureCache>(&textures);
        container.Bind<FontLibrary>(&fonts);
        scene = std::make_unique<Scene>(loop, registry, assets, &container);
        ui = std::make_unique<UiSystem>(*scene, nullptr);
        scene->Load(*assets.Load<SceneTemplate>("scene.json"));
        loop.RunFrames(2);
    }
    ~GalleryRender() override {
        ui.reset();
        scene.reset();
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* node = scene->Find(path);
        if (node == nullptr)
            throw std::runtime_error("no node " + path);
        return *node;
    }
};

TEST_F(GalleryRender, ShapesAreCrispAndSeamlessAtEveryWindowSize) {
    struct Case {
        PixelSize output;
        int density;
    };
    const Case cases[] = {
        {{540, 1200}, 1}, {{405, 900}, 1}, {{270, 600}, 1}, {{1080, 2400}, 2}, {{1620, 3600}, 3},
    };
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "modshelf-gallery";
    std::filesystem::create_directories(out);
    SceneObject& button = Find("buttons/accentNormal");
    auto* fill = button.GetComponent<Image>();
    const Rect rect = RectLayout::WorldRect(button);
    for (const Case& c : cases) {
        const std::string size =
            std::to_string(c.output.width) + "x" + std::to_string(c.output.height);
        SCOPED_TRACE(size);
        Canvas canvas(Canvas::kDefaultReference, c.output);
        canvas.BeginFrame(Color::Black());
        UiSystem::DrawTree(scene->Root(), canvas, LayoutDirection::LeftToRight);
        EXPECT_TRUE(canvas.SavePng(out / ("theme-gallery-" + size + ".png")));
        ASSERT_NE(fill->GetTexture(), nullptr);
        EXPECT_EQ(fill->GetTexture()->Density(), c.density);

        const float s = canvas.Mapping().scale;
        const int x0 = static_cast<int>(std::lround(rect.x * s));
        const int y0 = static_cast<int>(std::lround(rect.y * s));
        const int x1 = static_cast<int>(std::lround(rect.Right() * s));
        const int y1 = static_cast<int>(std::lround(rect.Bottom() * s));
        const int corner = static_cast<int>(std::lround(fill->Slice().left * s));
        // A row through the top edge band, clear of the label, and a column through the left
        // edge band: one colour from corner to corner, so the pieces meet without a seam.
        const Color flat = canvas.PixelAt((x0 + x1) / 2, y0 + corner / 2);
        int seams = 0;
        for (int x = x0 + corner; x < x1 - corner; ++x)
            seams += Near(canvas.PixelAt(x, y0 + corner / 2), flat, 1) ? 0 : 1;
        for (int y = y0 + corner; y < y1 - corner; ++y)
            seams += Near(canvas.PixelAt(x0 + corner / 2, y), flat, 1) ? 0 : 1;
        EXPECT_EQ(seams, 0) << "fill " << ::testing::PrintToString(flat);

        if (s != static_cast<float>(c.density))
            continue;
        // Where the scale matches the variant, the corner is the variant's own pixels: its
        // coverage times the fill colour over the ground, pixel for pixel (nothing resampled).
        const Texture& picture = *fill->GetTexture();
        const Color ground = canvas.PixelAt(x0 - 2, y0 - 2);
        int blurred = 0;
        for (int y = 0; y < corner; ++y) {
            for (int x = 0; x < corner; ++x) {
                Color p;
                const auto* row = static_cast<const Uint8*>(picture.Surface()->pixels) +
                                  y * picture.Surface()->pitch;
                Uint32 v;
                SDL_memcpy(&v, row + x * 4, 4);
                SDL_GetRGBA(v, picture.Surface()->format, &p.r, &p.g, &p.b, &p.a);
                auto mix = [&](std::uint8_t f, std::uint8_t g) {
                    return static_cast<std::uint8_t>(
                        std::lround((f * p.a + g * (255 - p.a)) / 255.0));
                };
                const Color expected{mix(flat.r, ground.r), mix(flat.g, ground.g),
                                     mix(flat.b, ground.b), 255};
                blurred += Near(canvas.PixelAt(x0 + x, y0 + y), expected, 3) ? 0 : 1;
            }
        }
        EXPECT_EQ(blurred, 0);
    }
}

}  // namespace
}  // namespace engine
