/*
 * Tells the page system what the mod description page is made of: its layout template, its view,
 * its controller and the small components that stand on it. The strings name classes, members and
 * services, and each member string is paired with the pointer to the field it fills. PagerDots and
 * PaginItem belong together, since the dots that follow the pager are PaginItem components.
 */
#include "app/catalog/mod_images_so.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/ui/base/base_screen_controller_with_header.h"
#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/fitters/image_auto_fit.h"
#include "app/ui/pages/description/app_description_screen_controller.h"
#include "app/ui/pages/description/app_description_screen_view.h"
#include "app/ui/pages/description/mod_listing.h"
#include "app/ui/pages/description/pager_dots.h"
#include "app/ui/pages/description/pagin_item.h"
#include "engine/i18n/localization_service.h"
#include "engine/scene/scene_template.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/text.h"

void RegisterDescriptionPage(PageRegistration& page) {
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::AppDescriptionScreen;
    using CoreV2::UI::Items::PagerDots;
    using CoreV2::UI::Items::PaginItem;
    page.Template(PageType::ModDescription, "pages/mod_description.json");
    page.View<AppDescriptionScreenView, BaseScreenViewWithHeader>("AppDescriptionScreenView");
    // The localization service is a required injection while appCore is optional, so controller
    // code has to test appCore for null before it reads the catalog.
    page.Controller<AppDescriptionScreenController, BaseScreenControllerWithHeader>(
            "AppDescriptionScreenController")
        .Inject("localization", &AppDescriptionScreenController::localization,
                "LocalizationService")
        .InjectOptional("appCore", &AppDescriptionScreenController::appCore, "AppCore");
    page.Component<CoreV2::UI::Items::ModListing>("ModListing")
        .Field("typeText", &CoreV2::UI::Items::ModListing::typeText)
        .Field("versionText", &CoreV2::UI::Items::ModListing::versionText)
        .Field("sizeText", &CoreV2::UI::Items::ModListing::sizeText)
        .Field("updatedText", &CoreV2::UI::Items::ModListing::updatedText)
        .Field("gameVersionText", &CoreV2::UI::Items::ModListing::gameVersionText);
    // The order of the authored dots matters: a dot's position in the list becomes its id and the
    // index of the panel it stands for.
    page.Component<PagerDots>("PagerDots")
        .Field("pager", &PagerDots::pager)
        .Field("dots", &PagerDots::dots);
    // The item's number and click handler are not bound here because PagerDots sets both when it
    // is created.
    page.Component<PaginItem>("PaginItem")
        .Field("overlayGo", &PaginItem::overlayGo)
        .Inject("soundsManager", &PaginItem::soundsManager, "SoundsManager");
}
