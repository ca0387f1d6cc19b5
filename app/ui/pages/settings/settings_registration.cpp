/*
 * Connects the settings page type to its JSON template and registers the view and controller
 * classes by name, each together with its base class.
 */
#include "app/ui/base/base_screen_controller_with_close.h"
#include "app/ui/base/base_screen_view_with_close.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/settings/settings_page_controller.h"
#include "app/ui/pages/settings/settings_page_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/snap_pager.h"

void RegisterSettingsPage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::SettingsPage;
    page.Template(PageType::Settings, "pages/settings.json");
    page.View<SettingsPageView, BaseScreenViewWithClose>("SettingsPageView");
    // Each injection pairs a controller field with a service name; the compiler catches a renamed
    // field but not a misspelt name.
    page.Controller<SettingsPageController, BaseScreenControllerWithClose>("SettingsPageController")
        .Inject(&SettingsPageController::localization, "LocalizationService")
        .Inject(&SettingsPageController::preferences, "PreferenceStore");
}
