// PagerPrefetch: starts decoding the pictures of the panels next to the one a screenshot pager
// shows, so that a swipe finds them ready; the panels further off keep their placeholders until
// the pager comes near them. UI thread only.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class SnapPager;
}

namespace CoreV2::UI::Items {

// The pager's own drawing decodes the panel on show (and whatever a swipe brings into view);
// this adds the panels within `reach` of it, once the layout has given them their size. It
// follows the pager every frame and acts only when the panel or the panel count changed.
class PagerPrefetch : public engine::Component {
  public:
    // Authored.
    engine::SnapPager* pager = nullptr;
    int reach = 1;

  protected:
    void OnFrame() override;
    void OnDeactivate() override;

  private:
    int doneFor = -1;
    int doneCount = -1;
};

}  // namespace CoreV2::UI::Items
