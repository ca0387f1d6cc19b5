#include "app/ui/pages/settings/settings_registration.h"

#include "app/ui/pages/settings/settings_page_controller.h"
#include "app/ui/pages/settings/settings_page_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/snap_pager.h"

void RegisterSettingsPageComponents(engine::ComponentRegistry& registry) {
    using namespace CoreV2::UI::SettingsPage;
    registry.Register<SettingsPageView>("SettingsPageView")
        .Base<CoreV2::UI::BaseScreenViewWithClose>()
        .Field("scrollSnap", &SettingsPageView::scrollSnap)
        .Field("nextButton", &SettingsPageView::nextButton)
        .Field("prevButton", &SettingsPageView::prevButton);
    registry.Register<SettingsPageController>("SettingsPageController")
        .Base<CoreV2::UI::BaseScreenControllerWithClose>()
        .Inject("localization", &SettingsPageController::localization, "LocalizationService")
        .Inject("preferences", &SettingsPageController::preferences, "PreferenceStore");
}
