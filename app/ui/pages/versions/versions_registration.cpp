#include "app/ui/pages/versions/versions_registration.h"

#include "app/ui/pages/versions/versions_popup_controller.h"
#include "app/ui/pages/versions/versions_popup_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/text.h"

void RegisterVersionsPageComponents(engine::ComponentRegistry& registry) {
    using namespace CoreV2::UI::VersionsPopup;
    registry.Register<VersionsPopupView>("VersionsPopupView")
        .Base<CoreV2::UI::BaseScreenViewWithHeader>()
        .Field("versionsText", &VersionsPopupView::versionsText)
        .Field("installButton", &VersionsPopupView::installButton)
        .Field("waitPage", &VersionsPopupView::waitPage)
        .Field("scrollViewSizeFitter", &VersionsPopupView::scrollViewSizeFitter)
        .Field("textSizeFitter", &VersionsPopupView::textSizeFitter);
    registry.Register<VersionsPopupController>("VersionsPopupController")
        .Base<CoreV2::UI::BaseScreenControllerWithHeader>()
        .Inject("localization", &VersionsPopupController::localization, "LocalizationService");
}
