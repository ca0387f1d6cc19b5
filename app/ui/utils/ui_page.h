// UIPage: an animated page that lives in the scene from the start. It shows and hides its node,
// remembers the page it replaced so that it can go back to it, and can go back on the device's
// back key. UI thread only.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/back_key_router.h"

namespace CoreV2::UI {

class UIPageController;

class UIPage : public engine::Component {
  public:
    // The page this page replaced when it was last shown; Back() returns to it.
    UIPage* hide = nullptr;
    // Authored: whether the back key takes this page back. Every active page that asks goes back
    // on one press; the navigator's page then does not see it.
    bool hideIsByEscape = false;
    // Authored: whether the page hides itself shortly after start-up instead of registering as
    // shown, and how long it waits first (seconds).
    bool deactivateIsStart = true;
    float deactivateDelay = 0.03f;
    // Injected.
    UIPageController* uiPageController = nullptr;
    engine::BackKeyRouter* backKeys = nullptr;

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
    // The page takes part in the back key's routing exactly while it is active, so a page that
    // another page's reaction shows was not there when the key went down and sees only later
    // presses.
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    void ShowThisInternal(UIPage* page, bool withoutHide);
    engine::Routine StartJob();
    // A press of the back key: goes back when the page asks for it and has a page to return to.
    bool TakeBackKey();

    engine::BackKeyRouter::Registration backKeyTaker;
};

}  // namespace CoreV2::UI
