#include "app/ui/pages/install/install_registration.h"

#include "app/core/app_core.h"
#include "app/ui/pages/install/install_result_screen_view.h"
#include "app/ui/pages/install/install_screen_base_controller.h"
#include "app/ui/pages/install/install_screen_controller.h"
#include "app/ui/pages/install/install_screen_result_controller.h"
#include "app/ui/pages/install/install_screen_view.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

void RegisterInstallPageComponents(engine::ComponentRegistry& registry) {
    using namespace CoreV2::UI::InstallScreen;
    registry.Register<InstallScreenViewBase>("InstallScreenViewBase")
        .Base<CoreV2::UI::BaseScreenView>()
        .Field("backButton", &InstallScreenViewBase::backButton);
    registry.Register<InstallScreenView>("InstallScreenView")
        .Base<InstallScreenViewBase>()
        .Field("installModButton", &InstallScreenView::installModButton)
        .Field("installModManuallyButton", &InstallScreenView::installModManuallyButton);
    registry.Register<InstallResultScreenView>("InstallResultScreenView")
        .Base<InstallScreenViewBase>()
        .Field("backToModsButton", &InstallResultScreenView::backToModsButton)
        .Field("rateUsButton", &InstallResultScreenView::rateUsButton)
        .Field("resultText", &InstallResultScreenView::resultText)
        .Field("savedFileText", &InstallResultScreenView::savedFileText)
        .Field("helpText", &InstallResultScreenView::helpText);

    registry.Register<InstallScreenBaseController>("InstallScreenBaseController")
        .Base<CoreV2::UI::BaseScreenController>();
    registry.Register<InstallScreenController>("InstallScreenController")
        .Base<InstallScreenBaseController>()
        .Inject(&InstallScreenController::appCore, "AppCore");
    registry.Register<InstallScreenResultController>("InstallScreenResultController")
        .Base<InstallScreenBaseController>();
}
