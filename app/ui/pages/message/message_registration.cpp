/*
 * Registers the message page: its JSON template under PageType::Message, its view and its
 * controller. The controller also gets the LocalizationService injected, which its Init uses to
 * turn the configured key into the message text.
 */
#include "app/ui/base/base_screen_controller.h"
#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/message/universal_message_controller.h"
#include "app/ui/pages/message/universal_message_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

void RegisterMessagePage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::UniversalMessage;
    page.Template(PageType::Message, "pages/message.json");
    page.View<UniversalMessageView, BaseScreenView>("UniversalMessageView");
    page.Controller<UniversalMessageController, BaseScreenController>("UniversalMessageController")
        .Inject(&UniversalMessageController::localization, "LocalizationService");
}
