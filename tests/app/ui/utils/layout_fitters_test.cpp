/*
 * Checks the layout helpers that fit a node to the safe area, fit a picture into a box, and
 * compare the rectangles of two nodes. The fitter tests build a fresh FitterWorld, instantiate a
 * node from JSON and read back its rectangle; no frame is run, so results must be there as soon as
 * the node is made or the sizing method is called. The overlap test needs no such world and writes
 * the laid-out rectangles straight into bare scene objects.
 */
#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/fitters/image_auto_fit.h"
#include "app/ui/fitters/layout_fitters_registration.h"
#include "app/ui/fitters/overlappable_item.h"
#include "app/ui/fitters/safe_zone_fitter.h"
#include "app/ui/fitters/ui_overlaps.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/box_collider.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/draw/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_components.h"

namespace {

// A scene with the fitters registered and a 1080 x 2400 screen.
struct FitterWorld {
    // Component types are registered and the scaler is bound before a test can call Make, because
    // nodes name their components by type and the safe zone fitter depends on the scaler's screen
    // and insets.
    FitterWorld() {
        engine::log::SetConsoleEnabled(false);
        engine::RegisterUiComponents(registry);
        RegisterLayoutFitterComponents(registry);
        container.Bind<engine::CanvasScaler>(&scaler);
    }
    engine::SceneObject& Make(nlohmann::json node) {
        return scene.Instantiate(*engine::SceneTemplate::FromJson("node.json", std::move(node)),
                                 scene.Root());
    }

    // The scene is built from the loop, registry, assets and container, so it is declared after
    // them; members are destroyed in reverse order, which makes the scene go first.
    engine::log::CapturingSink logs;
    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    engine::AssetStore assets{"."};
    engine::DependencyContainer container;
    engine::CanvasScaler scaler{{1080.0f, 2400.0f}};
    engine::Scene scene{loop, registry, assets, &container};
};

TEST(SafeZoneFitterTest, TheNodeIsAnchoredToTheSafeAreasShareOfTheScreen) {
    struct Row {
        const char* name;
        // In the order left, top, right, bottom, in screen pixels. An anchor is a pixel position
        // divided by the screen side: 54 px on the left gives 54 / 1080 = 0.05.
        engine::Insets insets;
        engine::Vec2 min;
        engine::Vec2 max;
    };
    const Row rows[] = {
        {"whole screen", {}, {0.0f, 0.0f}, {1.0f, 1.0f}},
        // 100 px from the bottom, 2200 px high: 100 px spare at the top too.
        {"bars above and below",
         {0.0f, 100.0f, 0.0f, 100.0f},
         {0.0f, 100.0f / 2400.0f},
         {1.0f, 2300.0f / 2400.0f}},
        // Anchors grow downwards: a notch at the top moves the minimum.
        {"notch at the top", {0.0f, 80.0f, 0.0f, 0.0f}, {0.0f, 80.0f / 2400.0f}, {1.0f, 1.0f}},
        {"rounded side", {54.0f, 0.0f, 0.0f, 0.0f}, {0.05f, 0.0f}, {1.0f, 1.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FitterWorld world;
        // The insets have to be set before the node is made, since the anchors are read straight
        // after it.
        world.scaler.SetSafeAreaInsets(row.insets);
        engine::SceneObject& node = world.Make(
            {{"name", "safe"},
             {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"offsetMin", {3, 4}}}},
             {"components", {{{"type", "SafeZoneFitter"}}}}});
        EXPECT_NEAR(node.Rect().anchorMin.x, row.min.x, 1e-6);
        EXPECT_NEAR(node.Rect().anchorMin.y, row.min.y, 1e-6);
        EXPECT_NEAR(node.Rect().anchorMax.x, row.max.x, 1e-6);
        EXPECT_NEAR(node.Rect().anchorMax.y, row.max.y, 1e-6);
        EXPECT_EQ(node.Rect().offsetMin, (engine::Vec2{3.0f, 4.0f}));  // offsets stay
    }
}

// A picture of `w` x `h` pixels; 0 x 0 gives the empty picture.
std::unique_ptr<engine::Texture> Picture(int w, int h) {
    // SDL is not asked for a surface without pixels; a null surface stands for the empty picture.
    SDL_Surface* surface =
        w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)
                       : nullptr;
    return std::make_unique<engine::Texture>(surface);
}

// The scale is the smaller of box width / picture width and box height / picture height. With the
// default box of 456 x 266, a 1920 x 1080 picture gets min(0.2375, 0.2463), so its height becomes
// 1080 * 0.2375 = 256.5. A 1080 x 1920 picture is held by the height: 1080 * 266 / 1920 = 149.625.
TEST(ImageAutoFitTest, ThePictureFillsTheBoxOnItsLimitingSideKeepingItsAspect) {
    struct Row {
        const char* name;
        int w;
        int h;
        bool withPicture;
        engine::Vec2 size;
    };
    const Row rows[] = {
        {"landscape: the width limits", 1920, 1080, true, {456.0f, 256.5f}},
        {"portrait: the height limits", 1080, 1920, true, {149.625f, 266.0f}},
        {"the box's own ratio fills it", 456, 266, true, {456.0f, 266.0f}},
        {"no picture keeps the size", 0, 0, false, {100.0f, 100.0f}},
        {"an empty picture keeps the size", 0, 0, true, {100.0f, 100.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FitterWorld world;
        engine::SceneObject& node =
            world.Make({{"name", "shot"},
                        {"rect", {{"size", {100, 100}}}},
                        {"components", {{{"type", "Image"}}, {{"type", "ImageAutoFit"}}}}});
        // The image is handed a bare pointer, so the picture is kept in a local that outlives the
        // sizing call.
        auto picture = Picture(row.w, row.h);
        // The last two rows differ only here: one has no texture at all, the other a texture
        // without pixels, which has no aspect ratio to keep.
        if (row.withPicture)
            node.GetComponent<engine::Image>()->SetTexture(picture.get());
        node.GetComponent<ImageAutoFit>()->SetAutoSize();
        EXPECT_NEAR(node.Rect().size.x, row.size.x, 1e-3);
        EXPECT_NEAR(node.Rect().size.y, row.size.y, 1e-3);
    }
}

TEST(ImageAutoFitTest, TheBoxIsAuthoredPerInstance) {
    FitterWorld world;
    const nlohmann::json fit = {
        {"type", "ImageAutoFit"}, {"neededWidth", 200}, {"neededHeight", 200}};
    engine::SceneObject& node =
        world.Make({{"name", "shot"}, {"components", {{{"type", "Image"}}, fit}}});
    // The width limits again: 200 / 400 = 0.5 is smaller than 200 / 100 = 2, so the height becomes
    // 100 * 0.5 = 50.
    auto picture = Picture(400, 100);
    node.GetComponent<engine::Image>()->SetTexture(picture.get());
    node.GetComponent<ImageAutoFit>()->SetAutoSize();
    EXPECT_EQ(node.Rect().size, (engine::Vec2{200.0f, 50.0f}));
}

// A node whose last layout put it at `rect` (x, y, w, h; y grows downwards).
engine::SceneObject& Placed(engine::SceneObject& parent, engine::Rect rect) {
    // The world values are written by hand in place of a layout pass. The parent owns the node, so
    // the reference lasts as long as the parent keeps it.
    engine::SceneObject& node = parent.CreateChild("r");
    node.Rect().worldPosition = {rect.x, rect.y};
    node.Rect().worldSize = {rect.w, rect.h};
    return node;
}

// Strict comparisons decide the border cases. A rectangle starting at x = 100 only shares the edge
// where b ends, so there is no overlap. One from 50 to 50 + 50 = 100 overlaps, but touches the
// right edge and so is not fully inside.
TEST(UIOverlapsTest, OverlapIsStrictAndFullOverlapNeedsTheInsideWithoutTouching) {
    struct Row {
        const char* name;
        engine::Rect a;
        bool overlaps;
        bool inside;
    };
    const engine::Rect b{0.0f, 0.0f, 100.0f, 100.0f};
    const Row rows[] = {
        {"partly over", {50.0f, 50.0f, 100.0f, 100.0f}, true, false},
        {"sharing an edge", {100.0f, 0.0f, 50.0f, 100.0f}, false, false},
        {"sharing a corner", {100.0f, 100.0f, 10.0f, 10.0f}, false, false},
        {"apart", {200.0f, 200.0f, 10.0f, 10.0f}, false, false},
        {"inside", {10.0f, 10.0f, 80.0f, 80.0f}, true, true},
        {"equal", b, true, false},
        {"inside, touching the top", {10.0f, 0.0f, 80.0f, 50.0f}, true, false},
        {"inside, touching the right", {50.0f, 10.0f, 50.0f, 50.0f}, true, false},
        {"covering it", {-10.0f, -10.0f, 120.0f, 120.0f}, true, false},
    };
    engine::SceneObject root("root");
    engine::SceneObject& nodeB = Placed(root, b);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::SceneObject& nodeA = Placed(root, row.a);
        EXPECT_EQ(UIOverlaps::Overlaps(nodeA, nodeB), row.overlaps);
        // Overlapping does not depend on the order of the nodes. Being fully inside does: the
        // first node must lie within the second, which is why the row that covers b expects false.
        EXPECT_EQ(UIOverlaps::Overlaps(nodeB, nodeA), row.overlaps);
        EXPECT_EQ(UIOverlaps::OverlapsFully(nodeA, nodeB), row.inside);
    }
}

TEST(OverlappableItemTest, PairsTheColliderWithItsNode) {
    FitterWorld world;
    engine::SceneObject& node =
        world.Make({{"name", "item"}, {"components", {{{"type", "BoxCollider"}}}}});
    auto* collider = node.GetComponent<engine::BoxCollider>();
    OverlappableItem item(collider);
    EXPECT_EQ(item.itemCollider, collider);
    EXPECT_EQ(item.itemTrans, &node);
    // A null collider is accepted and leaves the node null as well, so callers must be ready for
    // an item without a node.
    OverlappableItem none(nullptr);
    EXPECT_EQ(none.itemTrans, nullptr);
}

}  // namespace
