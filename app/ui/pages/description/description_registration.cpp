#include "app/ui/pages/description/description_registration.h"

#include "app/catalog/mod_images_so.h"
#include "app/core/sounds_manager.h"
#include "app/ui/fitters/image_auto_fit.h"
#include "app/ui/pages/description/app_description_screen_controller.h"
#include "app/ui/pages/description/app_description_screen_view.h"
#include "app/ui/pages/description/pager_dots.h"
#include "app/ui/pages/description/pagin_item.h"
#include "engine/i18n/localization_service.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_template.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/text.h"

void RegisterDescriptionPageComponents(engine::ComponentRegistry& registry) {
    using namespace CoreV2::UI::AppDescriptionScreen;
    using CoreV2::UI::Items::PaginItem;
    registry.Register<AppDescriptionScreenView>("AppDescriptionScreenView")
        .Base<CoreV2::UI::BaseScreenViewWithHeader>()
        .Field("nextButton", &AppDescriptionScreenView::nextButton)
        .Field("contentScroll", &AppDescriptionScreenView::contentScroll)
        .Field("contentSizeFitter", &AppDescriptionScreenView::contentSizeFitter)
        .Field("imagesData", &AppDescriptionScreenView::imagesData)
        .Field("itemTemplate", &AppDescriptionScreenView::itemTemplate)
        .Field("headerText", &AppDescriptionScreenView::headerText)
        .Field("descriptionText", &AppDescriptionScreenView::descriptionText)
        .Field("scrollSnap", &AppDescriptionScreenView::scrollSnap);
    registry.Register<AppDescriptionScreenController>("AppDescriptionScreenController")
        .Base<CoreV2::UI::BaseScreenControllerWithHeader>()
        .Inject(&AppDescriptionScreenController::localization, "LocalizationService");
    registry.Register<CoreV2::UI::Items::PagerDots>("PagerDots")
        .Field("pager", &CoreV2::UI::Items::PagerDots::pager)
        .Field("dots", &CoreV2::UI::Items::PagerDots::dots);
    registry.Register<PaginItem>("PaginItem")
        .Field("overlayGo", &PaginItem::overlayGo)
        .Inject(&PaginItem::soundsManager, "SoundsManager");
}
