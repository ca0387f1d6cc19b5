/*
 * Describes the mods page to the page registration: its template, its view and controller with
 * their base types, and the components its nodes can carry. Field ties a name to a member that is
 * authored, and Inject ties one to a service, named by the last argument. A member that is missing
 * from these chains keeps its default, so a new authored or injected member needs its entry here.
 */
#include "app/catalog/mod_descriptions_so.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/base/base_screen_controller_with_header.h"
#include "app/ui/base/base_screen_view_with_header.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/description/app_description_screen_controller.h"
#include "app/ui/pages/mods/game_version_option.h"
#include "app/ui/pages/mods/mod_card_list.h"
#include "app/ui/pages/mods/mod_select_scroll_view_item.h"
#include "app/ui/pages/mods/mod_standing_lines.h"
#include "app/ui/pages/mods/mods_screen_controller.h"
#include "app/ui/pages/mods/mods_screen_view.h"
#include "engine/i18n/localization_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"

// The mods list: its search, chips and marks over the card list, which makes one entry per mod
// shown from the catalog.
void RegisterModsPage(PageRegistration& page) {
    using CoreV2::UI::Items::ModCardList;
    using CoreV2::UI::Items::ModSelectScrollViewItem;
    using namespace CoreV2::UI;
    using namespace CoreV2::UI::ModsScreen;
    page.Template(PageType::Mods, "pages/mods.json");
    page.View<ModsScreenView, BaseScreenViewWithHeader>("ModsScreenView");
    // The controller reads the catalog, the marks and the player's game version through appCore,
    // and its texts through localization.
    page.Controller<ModsScreenController, BaseScreenControllerWithHeader>("ModsScreenController")
        .Inject("appCore", &ModsScreenController::appCore, "AppCore")
        .Inject("localization", &ModsScreenController::localization, "LocalizationService");
    // Works with the description page's controller, not with the one registered above.
    page.Component<ModStandingLines>("ModStandingLines")
        .Field("page", &ModStandingLines::page)
        .Field("fitText", &ModStandingLines::fitText)
        .Field("savedText", &ModStandingLines::savedText)
        .Inject("appCore", &ModStandingLines::appCore, "AppCore")
        .Inject("localization", &ModStandingLines::localization, "LocalizationService");
    // Holds data only: ModsScreenController finds these among the children of the version options
    // node and listens to their buttons.
    page.Component<GameVersionOption>("GameVersionOption")
        .Field("version", &GameVersionOption::version)
        .Field("button", &GameVersionOption::button);
    // On the cards of ModCardList the authored modId is replaced each time a card is bound.
    page.Component<ModSelectScrollViewItem>("ModSelectScrollViewItem")
        .Field("modId", &ModSelectScrollViewItem::modId)
        .Field("descriptionButton", &ModSelectScrollViewItem::descriptionButton)
        .Inject("windowsManager", &ModSelectScrollViewItem::windowsManager, "WindowsManager")
        .Inject("soundsManager", &ModSelectScrollViewItem::soundsManager, "SoundsManager");
    // `list` is required, as no cards are made without it, while `emptyState` may be left out.
    page.Component<ModCardList>("ModCardList")
        .Field("catalog", &ModCardList::catalog)
        .Field("list", &ModCardList::list)
        .Field("emptyState", &ModCardList::emptyState);
}
