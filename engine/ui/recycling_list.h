// RecyclingList: a long vertical list whose rows exist only near the visible part of a scroll
// view: the rows scrolled away are reused for the ones scrolled into view, so a list of a thousand
// entries builds about as many rows as fit on the screen. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class ScrollView;
class SceneObject;
struct SceneTemplate;

// The component sits on a node inside the scroll view's content (under a layout group, or placed
// by hand); it sets that node's height to what all the rows take, and its rows are its children,
// each stretched across its width, the row of index i at i * RowPitch() from its top. A row is
// built from `rowTemplate` when no spare row is left, then bound: the binder gets the index and
// the row and makes the row show that entry (names, texts, pictures). Every row has the same
// height: the tallest preferred height of the rows bound so far at the current width (measured
// afresh when the width changes and each time the list is shown again), and at least
// `rowHeight`. Rows not in use are inactive, named "spareRow".
//
// Which rows are needed is worked out when the component becomes active, when the row count
// changes, and on every frame (cheaply, when nothing has scrolled): the ones that cross the
// viewport, and `extraRows` more on each side so that a glide never shows a gap.
class RecyclingList : public Component {
  public:
    // Authored.
    ScrollView* scrollView = nullptr;
    std::shared_ptr<SceneTemplate> rowTemplate;
    float spacing = 0.0f;
    float rowHeight = 0.0f;
    int extraRows = 1;

    // Called for each row that is to show entry `index`, when it is built or reused and on
    // Rebind(). It must leave the row's size and place alone.
    using Binder = std::function<void(int index, SceneObject& row)>;
    void SetBinder(Binder binder);

    // The number of entries. Every row in use is bound again (what it shows may have changed),
    // at once or, on a hidden list, when it is shown again; the scroll position is kept, within
    // the new content's limits.
    void SetRowCount(int count);
    int RowCount() const { return rowCount; }
    // Binds every row in use again, as for a change of what the entries show.
    void Rebind();

    // The row showing entry `index`, or null when that entry has no row now.
    SceneObject* RowAt(int index) const;
    // Rows built so far, in use or spare.
    int BuiltRowCount() const { return static_cast<int>(rows.size()); }
    // The indices shown by rows now, in order.
    std::vector<int> BoundIndices() const;
    // Row height plus spacing: the distance from one row's top to the next one's.
    float RowPitch() const { return pitch + spacing; }

    // Scrolls so that entry `index` is in view: its top at the viewport's top where the content
    // allows. Its row exists before this returns.
    void ScrollToRow(int index);

  protected:
    void OnActivate() override;
    void OnFrame() override;

  private:
    struct Row {
        SceneObject* node = nullptr;
        int index = -1;  // -1: spare
    };
    // Binds and places the rows the visible part needs; `rebindAll` binds the ones in use too.
    // With `pinned` >= 0, the part from that entry on is the visible part (a scroll the layout
    // has not applied yet).
    void Refill(bool rebindAll, int pinned = -1);
    // The range of entries [first, last] near the viewport; last < first when none.
    void WantedRange(int pinned, int& first, int& last) const;
    // Binds the row and grows the row height to its preferred height; true when it grew.
    bool Bind(Row& row);
    bool Measure(Row& row);
    bool Place(Row& row) const;
    Row* Take();
    float Width() const;
    float ViewportHeight() const;
    void UpdateHeight();

    Binder binder;
    int rowCount = 0;
    std::vector<Row> rows;
    float pitch = 0.0f;           // the row height in use
    float measuredWidth = -1.0f;  // -1: measure the rows in use again
    bool remeasure = false;
    bool rebindOnShow = false;
    bool buildFailed = false;
};

}  // namespace engine
