/*
 * Runs the privacy page. Each Init starts a routine that lays the policy text out again and
 * scrolls it, and between Subscribe and Unsubscribe the two buttons lead to other pages through
 * the windows manager. The view is cast once in OnCreate, and the layout and listener code checks
 * it for null before use.
 */
#include "app/ui/pages/privacy/privacy_screen_controller.h"

#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/privacy/privacy_screen_view.h"
#include "engine/loop/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scroll_view.h"

namespace CoreV2::UI::PrivacyScreen {

void PrivacyScreenController::OnCreate() {
    BaseScreenControllerWithHeader::OnCreate();
    currentView = dynamic_cast<PrivacyScreenView*>(view);
}

void PrivacyScreenController::Init(std::shared_ptr<PageConfig> cfg) {
    BaseScreenControllerWithHeader::Init(cfg);
    UpdateLayout();
}

void PrivacyScreenController::UpdateLayout() {
    // The routine runs as a job, so Init returns before the layout has settled.
    Loop().Jobs().Make(UpdateLayoutInternal()).Start();
}

engine::Routine PrivacyScreenController::UpdateLayoutInternal() {
    engine::ContentSizeFitter* fitter =
        currentView != nullptr ? currentView->ContentFitter() : nullptr;
    if (fitter != nullptr)
        fitter->SetEnabled(false);
    co_await engine::EndOfFrame();
    if (fitter != nullptr)
        fitter->SetEnabled(true);
    // The position is a fraction of the scrollable height, with 1 at the top, so it is set only
    // after the fitter is back on.
    if (currentView != nullptr && currentView->DescriptionScrollRect() != nullptr)
        currentView->DescriptionScrollRect()->SetVerticalNormalizedPosition(1.0f);
}

void PrivacyScreenController::Subscribe() {
    BaseScreenControllerWithHeader::Subscribe();
    if (currentView != nullptr && currentView->AcceptButton() != nullptr)
        acceptListener =
            currentView->AcceptButton()->onClick.Add([this] { OnAcceptButtonClick(); });
    if (currentView != nullptr && currentView->AdChoicesButton() != nullptr)
        adChoicesListener =
            currentView->AdChoicesButton()->onClick.Add([this] { OnAdChoicesButtonClick(); });
}

// Mirrors Subscribe in reverse: the page's own listeners go first, the base's last. The ids return
// to 0, their unset value, even when a button is absent.
void PrivacyScreenController::Unsubscribe() {
    if (currentView != nullptr && currentView->AcceptButton() != nullptr)
        currentView->AcceptButton()->onClick.Remove(acceptListener);
    acceptListener = 0;
    if (currentView != nullptr && currentView->AdChoicesButton() != nullptr)
        currentView->AdChoicesButton()->onClick.Remove(adChoicesListener);
    adChoicesListener = 0;
    BaseScreenControllerWithHeader::Unsubscribe();
}

void PrivacyScreenController::OnAcceptButtonClick() {
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    windowsManager->ShowMainScreen();
}

void PrivacyScreenController::OnAdChoicesButtonClick() {
    if (soundsManager != nullptr)
        soundsManager->PlayClick();
    if (windowsManager != nullptr)
        windowsManager->ShowConsentSettings();
}

}  // namespace CoreV2::UI::PrivacyScreen
