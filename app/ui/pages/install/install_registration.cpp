/*
 * Registers the install page and the install-result page together. Each has its own template, view
 * and controller, but both views derive from one base view and both controllers from one base
 * controller, so the back button and the leaving rules are written once.
 */
#include "app/core/app_core.h"
#include "app/ui/base/base_screen_controller.h"
#include "app/ui/base/base_screen_view.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/install/install_result_screen_view.h"
#include "app/ui/pages/install/install_screen_base_controller.h"
#include "app/ui/pages/install/install_screen_controller.h"
#include "app/ui/pages/install/install_screen_result_controller.h"
#include "app/ui/pages/install/install_screen_view.h"
#include "app/ui/pages/install/install_screen_view_base.h"
#include "engine/ui/button.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

// The install page and the install-result page share a base view and a base controller.
void RegisterInstallPages(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::InstallScreen;
    page.Template(PageType::Install, "pages/install.json");
    page.Template(PageType::InstallResult, "pages/install_result.json");

    // The shared view is registered under its own name too, and the two page views then name it as
    // their parent; the controllers below follow the same pattern.
    page.View<InstallScreenViewBase, BaseScreenView>("InstallScreenViewBase");
    page.View<InstallScreenView, InstallScreenViewBase>("InstallScreenView");
    page.View<InstallResultScreenView, InstallScreenViewBase>("InstallResultScreenView");

    page.Controller<InstallScreenBaseController, BaseScreenController>(
        "InstallScreenBaseController");
    // Only this controller adds an injection, appCore, which it needs to look up the mod's record
    // and report the outcome of an install.
    page.Controller<InstallScreenController, InstallScreenBaseController>("InstallScreenController")
        .Inject("appCore", &InstallScreenController::appCore, "AppCore");
    page.Controller<InstallScreenResultController, InstallScreenBaseController>(
        "InstallScreenResultController");
}
