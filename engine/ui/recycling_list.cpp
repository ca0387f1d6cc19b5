#include "engine/ui/recycling_list.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_view.h"

namespace engine {

namespace {

constexpr const char* kSpareName = "spareRow";
// How far ahead of a glide the rows are made: the distance it covers in this time.
constexpr float kGlideLookAhead = 1.0f / 30.0f;

}  // namespace

void RecyclingList::SetBinder(Binder newBinder) {
    binder = std::move(newBinder);
    Rebind();
}

void RecyclingList::SetRowCount(int count) {
    rowCount = std::max(0, count);
    Rebind();
    UpdateHeight();
}

void RecyclingList::Rebind() {
    // A hidden list binds its rows when it is shown again.
    if (IsActive())
        Refill(true);
    else
        rebindOnShow = true;
}

SceneObject* RecyclingList::RowAt(int index) const {
    for (const Row& row : rows) {
        if (row.index == index && index >= 0)
            return row.node;
    }
    return nullptr;
}

std::vector<int> RecyclingList::BoundIndices() const {
    std::vector<int> indices;
    for (const Row& row : rows) {
        if (row.index >= 0)
            indices.push_back(row.index);
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}

void RecyclingList::ScrollToRow(int index) {
    if (index < 0 || index >= rowCount)
        return;
    if (scrollView != nullptr) {
        const Rect viewport = RectLayout::WorldRect(*scrollView->Viewport());
        const Rect own = RectLayout::WorldRect(Object());
        // The last layout put the row's top at own.y + index * pitch with the content shifted by
        // LaidOutAmount(); shifting by the difference brings that top to the viewport's.
        const float rowTop = own.y + static_cast<float>(index) * RowPitch();
        scrollView->SetScrollAmount(scrollView->LaidOutAmount() + (rowTop - viewport.y));
    }
    Refill(false, index);
}

void RecyclingList::OnActivate() {
    Refill(rebindOnShow);
    rebindOnShow = false;
    // The rows' texts may have changed while the list was hidden (another language): they are
    // measured again on the first frame, once their labels have been filled.
    remeasure = true;
}

void RecyclingList::OnFrame() {
    if (remeasure) {
        remeasure = false;
        measuredWidth = -1.0f;
    }
    Refill(false);
}

float RecyclingList::Width() const {
    const Rect own = RectLayout::WorldRect(Object());
    if (own.w > 0.0f)
        return own.w;
    // Not laid out yet: the screen's width is the best guess, corrected after the first layout.
    if (Scene* scene = Object().OwnerScene()) {
        const Rect root = RectLayout::WorldRect(scene->Root());
        if (root.w > 0.0f)
            return root.w;
    }
    return CanvasScaler::kDefaultReference.w;
}

float RecyclingList::ViewportHeight() const {
    if (scrollView != nullptr) {
        const Rect viewport = RectLayout::WorldRect(*scrollView->Viewport());
        if (viewport.h > 0.0f)
            return viewport.h;
    }
    if (Scene* scene = Object().OwnerScene()) {
        const Rect root = RectLayout::WorldRect(scene->Root());
        if (root.h > 0.0f)
            return root.h;
    }
    return CanvasScaler::kDefaultReference.h;
}

void RecyclingList::WantedRange(int pinned, int& first, int& last) const {
    first = 0;
    last = -1;
    if (rowCount == 0)
        return;
    const float step = std::max(RowPitch(), 1.0f);
    const float height = ViewportHeight();
    // The visible part in the list's own coordinates (0 at its top), as the coming layout will
    // place it: the last layout's places, moved by what has scrolled the content since.
    float top = 0.0f;
    const Rect own = RectLayout::WorldRect(Object());
    if (scrollView != nullptr && own.w > 0.0f) {
        const Rect viewport = RectLayout::WorldRect(*scrollView->Viewport());
        top = viewport.y - own.y + (scrollView->UpcomingAmount() - scrollView->LaidOutAmount());
    }
    float bottom = top + height;
    if (scrollView != nullptr) {
        const float ahead = scrollView->Velocity() * kGlideLookAhead;
        (ahead > 0.0f ? bottom : top) += ahead;
    }
    if (pinned >= 0) {
        top = static_cast<float>(pinned) * step;
        bottom = top + height;
    }
    const int extra = std::max(0, extraRows);
    const auto firstSeen = static_cast<long long>(std::floor(top / step));
    const auto lastSeen = static_cast<long long>(std::floor(bottom / step));
    first = static_cast<int>(std::clamp<long long>(firstSeen - extra, 0, rowCount - 1));
    last = static_cast<int>(std::clamp<long long>(lastSeen + extra, 0, rowCount - 1));
    if (lastSeen + extra < 0 || firstSeen - extra > rowCount - 1)
        last = first - 1;  // the visible part lies wholly outside the list
}

bool RecyclingList::Measure(Row& row) {
    const float wanted = RectLayout::PreferredHeight(*row.node, measuredWidth);
    if (wanted > pitch) {
        pitch = wanted;
        return true;
    }
    return false;
}

bool RecyclingList::Bind(Row& row) {
    if (!row.node->ActiveSelf())
        row.node->SetActive(true);
    binder(row.index, *row.node);
    return Measure(row);
}

bool RecyclingList::Place(Row& row) const {
    RectTransform& rt = row.node->Rect();
    const RectTransform before = rt;
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 0.0f};
    rt.pivot = {0.0f, 0.0f};
    rt.offsetMin = {0.0f, 0.0f};
    rt.offsetMax = {0.0f, 0.0f};
    rt.position = {0.0f, static_cast<float>(row.index) * RowPitch()};
    rt.size = {0.0f, pitch};
    return !(before.anchorMin == rt.anchorMin && before.anchorMax == rt.anchorMax &&
             before.pivot == rt.pivot && before.offsetMin == rt.offsetMin &&
             before.offsetMax == rt.offsetMax && before.position == rt.position &&
             before.size == rt.size);
}

RecyclingList::Row* RecyclingList::Take() {
    for (Row& row : rows) {
        if (row.index < 0)
            return &row;
    }
    if (buildFailed || rowTemplate == nullptr || Object().OwnerScene() == nullptr)
        return nullptr;
    try {
        SceneObject& node = Object().OwnerScene()->Instantiate(*rowTemplate, Object());
        rows.push_back(Row{&node, -1});
        return &rows.back();
    } catch (const std::exception& e) {
        // A template that cannot be built will not build on the next frame either.
        buildFailed = true;
        log::Error(std::string("RecyclingList: cannot build a row: ") + e.what());
        return nullptr;
    }
}

void RecyclingList::UpdateHeight() {
    const float total = rowCount > 0 ? static_cast<float>(rowCount) * RowPitch() - spacing : 0.0f;
    RectTransform& rt = Object().Rect();
    if (rt.size.y != total) {
        rt.size.y = total;
        MarkSceneChanged();
    }
}

void RecyclingList::Refill(bool rebindAll, int pinned) {
    if (!binder) {
        UpdateHeight();
        return;
    }
    bool changed = false;
    bool grew = false;
    const float width = Width();
    if (width != measuredWidth) {
        // Text wraps differently at another width: the rows are measured afresh.
        measuredWidth = width;
        pitch = rowHeight;
        for (Row& row : rows) {
            if (row.index >= 0)
                grew = Measure(row) || grew;
        }
        changed = true;
    }
    for (Row& row : rows) {
        if (row.index >= rowCount) {
            row.index = -1;
            changed = true;
        } else if (rebindAll && row.index >= 0) {
            grew = Bind(row) || grew;
            changed = true;
        }
    }
    if (pitch <= 0.0f && rowCount > 0) {
        // Nothing measured yet: one row gives the height that the range is worked out with.
        if (Row* row = Take()) {
            row->index = 0;
            grew = Bind(*row) || grew;
            changed = true;
        }
    }
    // A row taller than the ones before moves the rows below it, so the range is worked out
    // again; the height only grows, so this settles.
    for (int pass = 0; pass < 4; ++pass) {
        int first = 0;
        int last = -1;
        WantedRange(pinned, first, last);
        for (Row& row : rows) {
            if (row.index >= 0 && (row.index < first || row.index > last)) {
                row.index = -1;
                changed = true;
            }
        }
        bool grewNow = false;
        for (int i = first; i <= last; ++i) {
            if (RowAt(i) != nullptr)
                continue;
            Row* row = Take();
            if (row == nullptr)
                break;
            row->index = i;
            grewNow = Bind(*row) || grewNow;
            changed = true;
        }
        grew = grew || grewNow;
        if (!grewNow)
            break;
    }
    for (Row& row : rows) {
        if (row.index < 0) {
            if (row.node->ActiveSelf()) {
                row.node->SetActive(false);
                row.node->SetName(kSpareName);
                changed = true;
            }
        } else {
            changed = Place(row) || changed;
        }
    }
    UpdateHeight();
    if (changed || grew)
        MarkSceneChanged();
}

}  // namespace engine
