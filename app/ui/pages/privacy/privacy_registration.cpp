/*
 * Ties the privacy page type to its JSON template and registers its view and controller, each
 * under a string name with its header-page base.
 */
#include "app/ui/base/base_screen_controller_with_header.h"
#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/privacy/privacy_screen_controller.h"
#include "app/ui/pages/privacy/privacy_screen_view.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scroll_view.h"

void RegisterPrivacyPage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::PrivacyScreen;
    page.Template(PageType::Privacy, "pages/privacy.json");
    // No widget is named in this call; the view's header holds the widget list.
    page.View<PrivacyScreenView, BaseScreenViewWithHeader>("PrivacyScreenView");
    page.Controller<PrivacyScreenController, BaseScreenControllerWithHeader>(
        "PrivacyScreenController");
}
