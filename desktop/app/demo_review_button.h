// DemoReviewButton: a button that asks for the store's rating dialog through the review
// requester, as the install-result page's rate-us button does, so the utilities demo assets
// (tests/fixtures/utils-demo) show the sandbox review sheet without the app's pages. UI thread
// only.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace engine {
class Button;
}

namespace desktop {

class DemoReviewButton : public engine::Component {
  public:
    // Authored: the button (default: the one on this node).
    engine::Button* button = nullptr;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::ListenerId listener = 0;
    engine::Button* listened = nullptr;
};

}  // namespace desktop
