/*
 * Registers the instructions page: its template, and a view and controller that extend the bases
 * with a close button. It binds no fields of its own, as the page's content is static.
 */
#include "app/ui/base/base_screen_controller_with_close.h"
#include "app/ui/base/base_screen_view_with_close.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/help/help_screen_controller.h"
#include "app/ui/pages/help/help_screen_view.h"
#include "engine/ui/button.h"

void RegisterHelpPage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::HelpScreen;
    page.Template(PageType::Instruction, "pages/instruction.json");
    page.View<HelpScreenView, BaseScreenViewWithClose>("HelpScreenView");
    page.Controller<HelpScreenController, BaseScreenControllerWithClose>("HelpScreenController");
}
