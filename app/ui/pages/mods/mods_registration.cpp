#include "app/catalog/mod_descriptions_so.h"
#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/mods/mod_card_list.h"
#include "app/ui/pages/mods/mod_select_scroll_view_item.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_list.h"

// The mods list has no controller or view of its own: its template carries the page bases and
// the card list, which makes one entry per mod shown from the catalog.
void RegisterModsPage(PageRegistration& page) {
    using CoreV2::UI::Items::ModCardList;
    using CoreV2::UI::Items::ModSelectScrollViewItem;
    page.Template(PageType::Mods, "pages/mods.json");
    page.Component<ModSelectScrollViewItem>("ModSelectScrollViewItem")
        .Field("modId", &ModSelectScrollViewItem::modId)
        .Field("descriptionButton", &ModSelectScrollViewItem::descriptionButton)
        .Inject("windowsManager", &ModSelectScrollViewItem::windowsManager, "WindowsManager")
        .Inject("soundsManager", &ModSelectScrollViewItem::soundsManager, "SoundsManager");
    page.Component<ModCardList>("ModCardList")
        .Field("catalog", &ModCardList::catalog)
        .Field("list", &ModCardList::list)
        .Field("emptyState", &ModCardList::emptyState);
}
