#include "engine/ui/ui_system.h"

#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/draw/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/ui_kinds.h"

namespace engine {

namespace {

struct Movers {
    std::vector<SnapPager*> pagers;
    std::vector<ScrollView*> scrollViews;
};

void Collect(SceneObject& node, Movers& movers) {
    if (!node.ActiveSelf())
        return;
    for (const auto& c : node.Components()) {
        const std::uint32_t kinds = UiKinds::Of(*c);
        if ((kinds & (kUiSnapPager | kUiScrollView)) == 0 || !c->IsActive())
            continue;
        if ((kinds & kUiSnapPager) != 0) {
            movers.pagers.push_back(static_cast<SnapPager*>(c.get()));
        } else {
            movers.scrollViews.push_back(static_cast<ScrollView*>(c.get()));
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        Collect(*node.Child(i), movers);
}

void DrawNode(SceneObject& node, Canvas& canvas) {
    if (!node.ActiveSelf())
        return;
    const Rect rect = RectLayout::WorldRect(node);
    const bool visible = !canvas.CurrentClip().Intersect(rect).IsEmpty();
    if (visible) {
        for (const auto& c : node.Components()) {
            if ((UiKinds::Of(*c) & kUiGraphic) == 0)
                continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (g->IsActive() && g->IsShown())
                g->Draw(canvas, rect);
        }
    }
    if (node.ChildCount() == 0)
        return;
    const bool clips = UiInput::ClipsChildren(node);
    if (clips) {
        if (canvas.CurrentClip().Intersect(rect).IsEmpty())
            return;
        canvas.PushClip(rect);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        DrawNode(*node.Child(i), canvas);
    if (clips)
        canvas.PopClip();
}

}  // namespace

UiSystem::UiSystem(Scene& ownerScene, Canvas* drawCanvas)
    : scene(ownerScene),
      canvas(drawCanvas),
      scaler(drawCanvas != nullptr ? drawCanvas->ReferenceSize() : CanvasScaler::kDefaultReference),
      input(ownerScene, ownerScene.Loop().Clock()) {
    FrameLoop& loop = scene.Loop();
    stageIds.push_back(loop.AddStage(FramePhase::Input, [this] { input.Process(); }));
    stageIds.push_back(loop.AddStage(FramePhase::Layout, [this] { RunLayout(); }));
    stageIds.push_back(loop.AddStage(FramePhase::Draw, [this] { Draw(); }));
}

UiSystem::~UiSystem() {
    for (int id : stageIds)
        scene.Loop().RemoveStage(id);
}

void UiSystem::RunLayout() {
    const FrameClock& clock = scene.Loop().Clock();
    Movers movers;
    Collect(scene.Root(), movers);
    for (ScrollView* sv : movers.scrollViews)
        sv->StepMotion(clock.DeltaTime());
    for (SnapPager* pager : movers.pagers) {
        pager->StepMotion(clock.Time());
        pager->PlacePanels();
    }
    RectLayout::Run(scene.Root(), scaler.RootRect());
    for (SnapPager* pager : movers.pagers) {
        // The first layout of a pager (or a resize) changes its width: place the panels again.
        if (pager->NeedsReplacement()) {
            pager->PlacePanels();
            if (SceneObject* content = pager->Content())
                RectLayout::RunSubtree(*content);
        }
    }
    // Event listeners may change the scene: a pager destroyed or hidden meanwhile is skipped.
    std::vector<std::weak_ptr<const int>> alive;
    for (SnapPager* pager : movers.pagers)
        alive.push_back(pager->AliveToken());
    for (std::size_t i = 0; i < movers.pagers.size(); ++i) {
        if (!alive[i].expired() && movers.pagers[i]->IsActive())
            movers.pagers[i]->AfterLayout();
    }
}

void UiSystem::Draw() {
    if (canvas == nullptr)
        return;
    canvas->BeginFrame(background);
    DrawTree(scene.Root(), *canvas);
}

void UiSystem::DrawTree(SceneObject& root, Canvas& canvas) {
    DrawNode(root, canvas);
}

}  // namespace engine
