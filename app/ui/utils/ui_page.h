// UIPage: an animated page that lives in the scene from the start. It shows and hides its node,
// remembers the page it replaced so that it can go back to it, and can go back on the device's
// back key. UI thread only.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {
class UiInput;
}

namespace CoreV2::UI {

class UIPageController;

class UIPage : public engine::Component {
  public:
    // The page this page replaced when it was last shown; Back() returns to it.
    UIPage* hide = nullptr;
    // Authored: whether the back key takes this page back.
    bool hideIsByEscape = false;
    // Authored: whether the page hides itself shortly after start-up instead of registering as
    // shown, and how long it waits first (seconds).
    bool deactivateIsStart = true;
    float deactivateDelay = 0.03f;
    // Injected.
    UIPageController* uiPageController = nullptr;
    engine::UiInput* input = nullptr;

    // Shows this page in place of the page shown last (ActiveNow), or over it when
    // `withoutHide` is true; either way that page is remembered for Back().
    void ShowThis(bool withoutHide);
    // Activates / deactivates this page's node.
    void Show();
    void Hide();
    // Hides this page and shows the page it replaced again. Nothing when it replaced none.
    void Back();
    // Shows this page again as the page being returned to: the node, the screen's Show() hook,
    // the banner after the page's view, and a new registration.
    void ShowPrevent();

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

  private:
    void ShowThisInternal(UIPage* page, bool withoutHide);
    engine::Routine StartJob();

    // The frame in which the page last became active: a page that a back-key reaction showed
    // must not react to the same press.
    std::int64_t activatedInFrame = -1;
};

}  // namespace CoreV2::UI
