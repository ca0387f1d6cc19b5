// DemoTapCounter: counts the clicks of a button and shows the count in a label. It exists so the
// demo assets (tests/fixtures/demo) show a working button without the app's pages. UI thread only.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace desktop {

class DemoTapCounter : public engine::Component {
  public:
    // Authored: the button (default: the one on this node), the label, and the label's text
    // before the count ("Taps: 3").
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    std::string prefix = "Taps: ";

    int Count() const { return count; }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::ListenerId listener = 0;
    engine::Button* listened = nullptr;
    int count = 0;
};

}  // namespace desktop
