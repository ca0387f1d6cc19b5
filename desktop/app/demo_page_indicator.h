// DemoPageIndicator: shows which panel of a snapping pager is centred ("Panel 2 of 3"), so the
// demo assets (tests/fixtures/demo) let a script read the pager's position as text. UI thread only.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace engine {
class SnapPager;
class Text;
}  // namespace engine

namespace desktop {

class DemoPageIndicator : public engine::Component {
  public:
    // Authored: the pager, the label, and the label's text before the panel number.
    engine::SnapPager* pager = nullptr;
    engine::Text* label = nullptr;
    std::string prefix = "Panel ";

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    void Show(int panel);
    engine::ListenerId listener = 0;
};

}  // namespace desktop
