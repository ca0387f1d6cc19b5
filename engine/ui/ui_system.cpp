#include "engine/ui/ui_system.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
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
    if ((UiKinds::OnNode(node) & (kUiSnapPager | kUiScrollView)) != 0) {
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
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        Collect(*node.Child(i), movers);
}

// What one drawing pass of a tree needs besides the nodes.
struct DrawPass {
    Canvas& canvas;
    LayoutDirection direction;
    // The scene's change revision: boxes of bounds recorded at another are stale.
    std::uint64_t revision;
    // An opaque graphic over the whole screen: what is drawn before it is painted over, so
    // graphics are skipped until it is reached.
    const Graphic* coveredUntil = nullptr;
};

// Whether the node's box of bounds (see RectTransform) is current, so a miss may skip its subtree.
bool BoundsCurrent(const RectTransform& rt, std::uint64_t revision) {
    return rt.boundsRevision == revision;
}

bool BoundsMiss(const RectTransform& rt, const Rect& clip) {
    return !(clip.x < rt.boundsMax.x && rt.boundsMin.x < clip.Right() && clip.y < rt.boundsMax.y &&
             rt.boundsMin.y < clip.Bottom());
}

void DrawNode(SceneObject& node, DrawPass& pass) {
    if (!node.ActiveSelf())
        return;
    Canvas& canvas = pass.canvas;
    const RectTransform& rt = std::as_const(node).Rect();
    // A row scrolled out of the viewport costs one test, not a walk of its subtree.
    if (BoundsCurrent(rt, pass.revision) && BoundsMiss(rt, canvas.CurrentClip()))
        return;
    const Rect rect = RectLayout::WorldRect(node);
    const std::uint32_t kinds = UiKinds::OnNode(node);
    const bool visible = !canvas.CurrentClip().Intersect(rect).IsEmpty();
    if (visible && (kinds & kUiGraphic) != 0) {
        for (const auto& c : node.Components()) {
            if ((UiKinds::Of(*c) & kUiGraphic) == 0)
                continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (pass.coveredUntil != nullptr) {
                if (g != pass.coveredUntil)
                    continue;
                pass.coveredUntil = nullptr;
            }
            if (g->IsActive() && g->IsShown())
                g->Draw(canvas, rect, pass.direction);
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
        DrawNode(*node.Child(i), pass);
    if (clips)
        canvas.PopClip();
}

bool CoversArea(const Rect& rect, const Rect& area) {
    return rect.x <= area.x && rect.y <= area.y && rect.Right() >= area.Right() &&
           rect.Bottom() >= area.Bottom();
}

// The graphic drawn last of those that paint the whole `area` opaquely, or none. Only nodes
// whose rectangle covers the area are searched: a graphic is drawn in its node's rectangle, and a
// clip there takes nothing from the area.
const Graphic* LastCover(SceneObject& node, const Rect& area) {
    if (!node.ActiveSelf() || !CoversArea(RectLayout::WorldRect(node), area))
        return nullptr;
    for (std::size_t i = node.ChildCount(); i-- > 0;) {
        if (const Graphic* cover = LastCover(*node.Child(i), area))
            return cover;
    }
    if ((UiKinds::OnNode(node) & kUiGraphic) == 0)
        return nullptr;
    const auto& components = node.Components();
    for (auto c = components.rbegin(); c != components.rend(); ++c) {
        if ((UiKinds::Of(**c) & kUiGraphic) == 0)
            continue;
        auto* g = static_cast<Graphic*>(c->get());
        if (g->IsActive() && g->IsShown() && g->CoversOpaquely())
            return g;
    }
    return nullptr;
}

void CopyInputs(const RectTransform& r, Vec2 (&out)[7]) {
    out[0] = r.anchorMin;
    out[1] = r.anchorMax;
    out[2] = r.pivot;
    out[3] = r.position;
    out[4] = r.size;
    out[5] = r.offsetMin;
    out[6] = r.offsetMax;
}

// Writes the node's box of bounds from its own and its active children's world rectangles, and
// appends the authored rectangles, in the order ForActiveNodes visits them, to `laidOut`.
template <class Entry>
void RecordBounds(SceneObject& node, std::uint64_t revision, std::vector<Entry>& laidOut) {
    RectTransform& rt = node.Rect();
    laidOut.push_back(Entry{&node, {}});
    CopyInputs(rt, laidOut.back().values);
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    bool any = false;
    auto include = [&](float ax, float ay, float bx, float by) {
        if (!any) {
            x0 = ax;
            y0 = ay;
            x1 = bx;
            y1 = by;
            any = true;
            return;
        }
        x0 = std::min(x0, ax);
        y0 = std::min(y0, ay);
        x1 = std::max(x1, bx);
        y1 = std::max(y1, by);
    };
    const Rect own = RectLayout::WorldRect(node);
    if (!own.IsEmpty())
        include(own.x, own.y, own.Right(), own.Bottom());
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        SceneObject& child = *node.Child(i);
        if (!child.ActiveSelf())
            continue;
        RecordBounds(child, revision, laidOut);
        const RectTransform& c = std::as_const(child).Rect();
        if (c.boundsMin.x < c.boundsMax.x && c.boundsMin.y < c.boundsMax.y)
            include(c.boundsMin.x, c.boundsMin.y, c.boundsMax.x, c.boundsMax.y);
    }
    // An empty box (nothing drawable or hittable below) is kept as min = max.
    rt.boundsMin = {x0, y0};
    rt.boundsMax = {any ? x1 : x0, any ? y1 : y0};
    rt.boundsRevision = revision;
}

template <class Visit>
void ForActiveNodes(const SceneObject& node, const Visit& visit) {
    visit(node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const SceneObject& child = *node.Child(i);
        if (child.ActiveSelf())
            ForActiveNodes(child, visit);
    }
}

}  // namespace

UiSystem::UiSystem(Scene& ownerScene, Canvas* drawCanvas)
    : scene(ownerScene),
      canvas(drawCanvas),
      scaler(drawCanvas != nullptr ? drawCanvas->ReferenceSize() : CanvasScaler::kDefaultReference),
      input(ownerScene, ownerScene.Loop().Clock()) {
    scaler.ReportChangesTo(&scene.Changes());
    FrameLoop& loop = scene.Loop();
    stageIds.push_back(loop.AddStage(FramePhase::Input, [this] { input.Process(); }));
    stageIds.push_back(loop.AddStage(FramePhase::Layout, [this] { LayoutStage(); }));
    stageIds.push_back(loop.AddStage(FramePhase::Draw, [this] { DrawStage(); }));
}

UiSystem::~UiSystem() {
    for (int id : stageIds)
        scene.Loop().RemoveStage(id);
}

void UiSystem::SetBackground(Color color) {
    if (background != color) {
        background = color;
        scene.Changes().MarkDirty();
    }
}

void UiSystem::SetDirection(LayoutDirection value) {
    if (direction != value) {
        direction = value;
        scene.Changes().MarkDirty();
    }
}

bool UiSystem::NeedsFrame() const {
    if (forceFrame || moving || scene.Changes().Revision() != laidOutRevision)
        return true;
    if (scaler.RootRect() != laidOutRoot)
        return true;
    if (canvas != nullptr && canvas->OutputSize() != drawnOutput)
        return true;
    // Rectangles are plain fields that anyone may write: compare them with the last layout's.
    std::size_t index = 0;
    bool changed = false;
    ForActiveNodes(scene.Root(), [&](const SceneObject& node) {
        if (changed)
            return;
        if (index >= laidOut.size() || laidOut[index].node != &node) {
            changed = true;
            return;
        }
        Vec2 now[7];
        CopyInputs(node.Rect(), now);
        changed = !std::equal(std::begin(now), std::end(now), std::begin(laidOut[index].values));
        ++index;
    });
    return changed || index != laidOut.size();
}

void UiSystem::RecordLayout() {
    laidOut.clear();
    laidOutRevision = scene.Changes().Revision();
    RecordBounds(scene.Root(), laidOutRevision, laidOut);
    laidOutRoot = scaler.RootRect();
}

void UiSystem::LayoutStage() {
    // A resized window gives the canvas another shape; the layout follows it from this frame.
    if (canvas != nullptr && canvas->ReferenceSize() != scaler.ReferenceSize())
        scaler.SetReferenceSize(canvas->ReferenceSize());
    frameDrawn = NeedsFrame();
    if (!frameDrawn)
        return;
    forceFrame = false;
    RunLayout();
}

void UiSystem::DrawStage() {
    if (frameDrawn)
        Draw();
}

void UiSystem::RunLayout() {
    const FrameClock& clock = scene.Loop().Clock();
    Movers movers;
    Collect(scene.Root(), movers);
    {
        // Layout writes what it computes from the state; that is no change of the state.
        SceneChanges::Pause pause(scene.Changes());
        for (ScrollView* sv : movers.scrollViews)
            sv->StepMotion(clock.DeltaTime());
        for (SnapPager* pager : movers.pagers) {
            pager->StepMotion(clock.Time());
            pager->PlacePanels(direction);
        }
        RectLayout::Run(scene.Root(), scaler.ScreenRect(), direction, scaler.RootRect());
        for (SnapPager* pager : movers.pagers) {
            // The first layout of a pager (or a resize) changes its width: place the panels again.
            if (pager->NeedsReplacement()) {
                pager->PlacePanels(direction);
                if (SceneObject* content = pager->Content())
                    RectLayout::RunSubtree(*content, direction);
            }
        }
    }
    // What pager listeners change from here on is laid out in the next frame.
    RecordLayout();
    // Event listeners may change the scene: a pager destroyed or hidden meanwhile is skipped.
    std::vector<std::weak_ptr<const int>> alive;
    for (SnapPager* pager : movers.pagers)
        alive.push_back(pager->AliveToken());
    for (std::size_t i = 0; i < movers.pagers.size(); ++i) {
        if (!alive[i].expired() && movers.pagers[i]->IsActive())
            movers.pagers[i]->AfterLayout();
    }
    moving = false;
    for (std::size_t i = 0; i < movers.pagers.size(); ++i) {
        if (!alive[i].expired() && movers.pagers[i]->IsMoving())
            moving = true;
    }
    // A scroll view destroyed by a pager listener is gone from the scene; the next frame lays out
    // anyway then, since its destruction marked a change.
    if (scene.Changes().Revision() == laidOutRevision) {
        for (ScrollView* sv : movers.scrollViews)
            moving = moving || sv->IsMoving();
    }
}

void UiSystem::Draw() {
    if (canvas == nullptr)
        return;
    SceneChanges::Pause pause(scene.Changes());
    const Size ref = canvas->ReferenceSize();
    const Rect area{0.0f, 0.0f, ref.w, ref.h};
    // An opaque full-screen graphic paints every pixel the background and the graphics drawn
    // before it would.
    const Graphic* cover = LastCover(scene.Root(), area);
    canvas->BeginFrame(background, cover != nullptr ? BackgroundFill::Skip : BackgroundFill::Paint);
    const Scene* owner = scene.Root().OwnerScene();
    DrawPass pass{*canvas, direction, owner != nullptr ? owner->Changes().Revision() : 0, cover};
    DrawNode(scene.Root(), pass);
    drawnOutput = canvas->OutputSize();
}

std::unique_ptr<Texture> UiSystem::DrawStill(SceneObject& node) {
    if (canvas == nullptr)
        return nullptr;
    // On the screen's own canvas, whose renderer already holds the subtree's pictures: a canvas
    // of its own would upload every one of them twice. The frame it leaves there shows the
    // subtree alone, so the next frame draws the screen again.
    {
        SceneChanges::Pause pause(scene.Changes());
        canvas->BeginFrame(background);
        DrawTree(node, *canvas, direction);
    }
    forceFrame = true;
    return canvas->CopyArea(RectLayout::WorldRect(node));
}

void UiSystem::DrawTree(SceneObject& root, Canvas& canvas, LayoutDirection direction) {
    const Scene* scene = root.OwnerScene();
    DrawPass pass{canvas, direction, scene != nullptr ? scene->Changes().Revision() : 0};
    DrawNode(root, pass);
}

}  // namespace engine
