/*
 * Ties the consent page type to its template, view and controller, the last two registered along
 * with their base classes. The browser is injected into the controller, whose policy buttons can
 * open nothing without it.
 */
#include "app/ui/base/base_screen_controller.h"
#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/consent/consent_screen_controller.h"
#include "app/ui/pages/consent/consent_screen_view.h"
#include "engine/os/browser_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

void RegisterConsentPage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::ConsentScreen;
    page.Template(PageType::Consent, "pages/consent.json");
    page.View<ConsentScreenView, BaseScreenView>("ConsentScreenView");
    page.Controller<ConsentScreenController, BaseScreenController>("ConsentScreenController")
        .Inject(&ConsentScreenController::browser, "BrowserOpener");
}
