#include "app/ui/utils/ui_page.h"

#include "app/navigation/back_key_ranks.h"
#include "app/ui/base/base_screen.h"
#include "app/ui/base/base_screen_controller.h"
#include "app/ui/utils/ui_page_controller.h"
#include "engine/scene/scene_object.h"

namespace CoreV2::UI {

void UIPage::OnCreate() {
    uiPageController->Attach(*this);
}

void UIPage::OnActivate() {
    if (backKeys != nullptr)
        backKeyTaker =
            backKeys->Add(BackKeyRanks::kAnimatedPages, [this] { return TakeBackKey(); });
}

void UIPage::OnDeactivate() {
    backKeyTaker.Reset();
}

void UIPage::OnFirstFrame() {
    StartRoutine(StartJob());
}

engine::Routine UIPage::StartJob() {
    if (deactivateIsStart) {
        co_await engine::WaitSeconds(deactivateDelay);
        Object().SetActive(false);
        co_return;
    }
    uiPageController->Show(this);
}

void UIPage::ShowThis(bool withoutHide) {
    ShowThisInternal(UIPageController::ActiveNow(), withoutHide);
}

void UIPage::ShowThisInternal(UIPage* page, bool withoutHide) {
    uiPageController->Show(this);
    if (page != this && page != nullptr) {
        if (!withoutHide)
            page->Hide();
        hide = page;
    }
    Show();
}

void UIPage::Show() {
    Object().SetActive(true);
}

void UIPage::Hide() {
    Object().SetActive(false);
}

void UIPage::Back() {
    if (hide == nullptr)
        return;
    // Read first: hiding this page may run handlers that change it.
    UIPage* previous = hide;
    Hide();
    previous->ShowPrevent();
}

void UIPage::ShowPrevent() {
    Object().SetActive(true);
    if (auto* screen = GetComponent<BaseScreen>())
        screen->Show();
    if (auto* controller = GetComponent<BaseScreenController>())
        controller->CheckBanner();
    uiPageController->Show(this);
}

bool UIPage::TakeBackKey() {
    // A page with nothing to return to leaves the press to the pages below.
    if (!hideIsByEscape || hide == nullptr)
        return false;
    Back();
    return true;
}

void UIPage::OnDestroy() {
    backKeyTaker.Reset();
    // The controller clears this field when it goes before the page (at the app's teardown).
    if (uiPageController != nullptr)
        uiPageController->Forget(*this);
}

}  // namespace CoreV2::UI
