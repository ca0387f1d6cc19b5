/*
 * Adds the privacy policy button to a page that otherwise relies on its base for closing.
 */
#include "app/ui/pages/help/help_screen_controller.h"

#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/help/help_screen_view.h"
#include "engine/ui/button.h"

namespace CoreV2::UI::HelpScreen {

void HelpScreenController::OnCreate() {
    BaseScreenControllerWithClose::OnCreate();
    // The cast gives null for a view of another class; Subscribe then skips the policy button and
    // the page keeps its base behaviour.
    currentView = dynamic_cast<HelpScreenView*>(view);
}

void HelpScreenController::Subscribe() {
    BaseScreenControllerWithClose::Subscribe();
    // ListenWhileActive ties the click listener to the page's active time.
    if (currentView != nullptr && currentView->PolicyBtn() != nullptr)
        ListenWhileActive(
            currentView->PolicyBtn()->onClick.Subscribe([this] { OnPolicyButtonClick(); }));
}

void HelpScreenController::OnPolicyButtonClick() {
    soundsManager->PlayClick();
    windowsManager->ShowPolicyScreen();
}

}  // namespace CoreV2::UI::HelpScreen
