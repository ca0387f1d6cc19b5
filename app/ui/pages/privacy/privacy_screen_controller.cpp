#include "app/ui/pages/privacy/privacy_screen_controller.h"

#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/privacy/privacy_screen_view.h"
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
    StartJob(UpdateLayoutInternal());
}

engine::Routine PrivacyScreenController::UpdateLayoutInternal() {
    engine::ContentSizeFitter* fitter =
        currentView != nullptr ? currentView->ContentFitter() : nullptr;
    if (fitter != nullptr)
        fitter->SetEnabled(false);
    co_await engine::EndOfFrame();
    if (fitter != nullptr)
        fitter->SetEnabled(true);
    if (currentView != nullptr && currentView->DescriptionScrollRect() != nullptr)
        currentView->DescriptionScrollRect()->SetVerticalNormalizedPosition(1.0f);
}

void PrivacyScreenController::Subscribe() {
    BaseScreenControllerWithHeader::Subscribe();
    if (currentView != nullptr && currentView->AcceptButton() != nullptr)
        ListenWhileActive(
            currentView->AcceptButton()->onClick.Subscribe([this] { OnAcceptButtonClick(); }));
    if (currentView != nullptr && currentView->AdChoicesButton() != nullptr)
        ListenWhileActive(currentView->AdChoicesButton()->onClick.Subscribe(
            [this] { OnAdChoicesButtonClick(); }));
}

void PrivacyScreenController::OnAcceptButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowMainScreen();
}

void PrivacyScreenController::OnAdChoicesButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowConsentSettings();
}

}  // namespace CoreV2::UI::PrivacyScreen
