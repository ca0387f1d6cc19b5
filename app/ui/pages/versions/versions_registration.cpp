/*
 * Binds the versions page type to its JSON template, its view and its controller, and names the
 * services the controller receives. View and controller are each registered with the header
 * variant of the base screen classes.
 */
#include "app/core/app_core.h"
#include "app/ui/base/base_screen_controller_with_header.h"
#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/versions/versions_popup_controller.h"
#include "app/ui/pages/versions/versions_popup_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/text.h"

void RegisterVersionsPage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::VersionsPopup;
    page.Template(PageType::Versions, "pages/versions.json");
    page.View<VersionsPopupView, BaseScreenViewWithHeader>("VersionsPopupView");
    // Init needs localization for the versions text; the install click needs appCore for the
    // unlock check.
    page.Controller<VersionsPopupController, BaseScreenControllerWithHeader>(
            "VersionsPopupController")
        .Inject("localization", &VersionsPopupController::localization, "LocalizationService")
        .Inject("appCore", &VersionsPopupController::appCore, "AppCore");
}
