// PagerDots: page dots under a snapping pager, made of authored PaginItem dots: one shown per
// panel, the resting panel's dot selected, a tap on a dot moves the pager there. UI thread only.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class SnapPager;
}

namespace CoreV2::UI::Items {

class PaginItem;

// The pager's panels change at run time (the description page fills and empties it), so the dots
// follow it every frame: dots past the panel count are hidden, and a pager with more panels than
// dots shows them all. Only changes touch the tree.
class PagerDots : public engine::Component {
  public:
    // Authored.
    engine::SnapPager* pager = nullptr;
    std::vector<PaginItem*> dots;

  protected:
    void OnCreate() override;
    void OnFrame() override;

  private:
    int shownCount = -1;
    int selected = -2;
};

}  // namespace CoreV2::UI::Items
