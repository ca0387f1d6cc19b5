/*
 * Shows one localized message with a button that closes it. Init looks up the config's key in the
 * localization table, and both the button and the back key end in OnYesButtonClick, which hides
 * the page.
 */
#include "app/ui/pages/message/universal_message_controller.h"

#include "app/core/sounds_manager.h"
#include "app/navigation/page_config.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/message/universal_message_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace CoreV2::UI::UniversalMessage {

void UniversalMessageController::OnCreate() {
    BaseScreenController::OnCreate();
    currentView = dynamic_cast<UniversalMessageView*>(view);
}

void UniversalMessageController::Init(std::shared_ptr<PageConfig> cfg) {
    BaseScreenController::Init(cfg);
    const std::string key = cfg->ReadString(kLocKey);
    if (currentView != nullptr && currentView->MessageText() != nullptr)
        currentView->MessageText()->SetText(localization->GetString(kTable, key));
}

void UniversalMessageController::Subscribe() {
    BaseScreenController::Subscribe();
    if (currentView != nullptr && currentView->YesButton() != nullptr)
        ListenWhileActive(
            currentView->YesButton()->onClick.Subscribe([this] { OnYesButtonClick(); }));
}

bool UniversalMessageController::OnBackKey() {
    // The back key stands in for the button, so it closes the message only when the button itself
    // could be pressed.
    if (currentView != nullptr && CanPress(currentView->YesButton()))
        OnYesButtonClick();
    // The press counts as taken even when the button cannot be pressed, so it does not go on past
    // the message.
    return true;
}

void UniversalMessageController::OnYesButtonClick() {
    soundsManager->PlayClick();
    windowsManager->HideWindow(PageType::Message);
}

}  // namespace CoreV2::UI::UniversalMessage
