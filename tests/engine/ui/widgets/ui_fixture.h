// A small scene with the UI hooked into a frame loop (no canvas), and helpers that drive it with
// synthetic input frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/di/dependency_container.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/draw/texture_cache.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace engine {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

}  // namespace engine

namespace engine::test {

// A list of nodes or of components. Taken as a vector, `{Node(...)}` is a one-element list with
// every compiler: as a json, clang reads it as a copy of the element itself.
using JsonList = std::vector<nlohmann::json>;

// {"name", "rect", "components", "children"} with the keys left out when empty.
inline nlohmann::json Node(std::string name, nlohmann::json rect = nullptr,
                           JsonList components = {}, JsonList children = {}) {
    nlohmann::json node{{"name", std::move(name)}};
    if (!rect.is_null())
        node["rect"] = std::move(rect);
    if (!components.empty())
        node["components"] = std::move(components);
    if (!children.empty())
        node["children"] = std::move(children);
    return node;
}

// A rectangle at (x, y) from the parent's top-left corner, of w x h.
inline nlohmann::json At(float x, float y, float w, float h) {
    return {{"anchorMin", {0, 0}},
            {"anchorMax", {0, 0}},
            {"pivot", {0, 0}},
            {"position", {x, y}},
            {"size", {w, h}}};
}

inline nlohmann::json Stretch() {
    return {{"stretch", true}};
}

// The scene, its UI and the drive helpers; usable on its own in table-driven tests.
struct UiHarness {
    FrameLoop loop;
    ComponentRegistry registry;
    AssetStore assets{"."};
    TextureCache textures{"."};
    DependencyContainer container;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<UiSystem> ui;

    explicit UiHarness(Canvas* canvas = nullptr) {
        RegisterUiComponents(registry);
        container.Bind<TextureCache>(&textures);
        scene = std::make_unique<Scene>(loop, registry, assets, &container);
        ui = std::make_unique<UiSystem>(*scene, canvas);
    }
    virtual ~UiHarness() {
        ui.reset();
        scene.reset();
    }

    UiInput& Input() { return ui->Input(); }

    SceneObject& Make(nlohmann::json root) {
        return scene->Instantiate(*SceneTemplate::FromJson("test.json", std::move(root)),
                                  scene->Root());
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* found = scene->Find(path);
        if (found == nullptr)
            ADD_FAILURE() << "no node " << path;
        return *found;
    }

    void Frames(int count = 1) { loop.RunFrames(count); }
    // Runs frames until `done` holds; fails after `limit` frames instead of hanging.
    void FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return;
            loop.RunFrame();
        }
        ADD_FAILURE() << "condition not reached within " << limit << " frames";
    }

    static Point Centre(const SceneObject& node) {
        const Rect r = RectLayout::WorldRect(node);
        return Point{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    void Tap(Point p) {
        Input().PointerDown(p);
        Frames();
        Input().PointerUp(p);
        Frames();
    }
    // Presses at `from`, moves to `to` in `steps` frames, then releases and runs a frame.
    void Drag(Point from, Point to, int steps) {
        Input().PointerDown(from);
        Frames();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Input().PointerMove(Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames();
        }
        Input().PointerUp(to);
        Frames();
    }
};

struct UiFixture : ::testing::Test, UiHarness {};

}  // namespace engine::test
