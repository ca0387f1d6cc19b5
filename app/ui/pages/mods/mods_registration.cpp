#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/base/page_registration.h"
#include "app/ui/pages/mods/mod_select_scroll_view_item.h"
#include "engine/ui/button.h"

// The mods list has no controller or view of its own: its template carries the page bases and
// one entry per mod.
void RegisterModsPage(PageRegistration& page) {
    using CoreV2::UI::Items::ModSelectScrollViewItem;
    page.Template(PageType::Mods, "pages/mods.json");
    page.Component<ModSelectScrollViewItem>("ModSelectScrollViewItem")
        .Field("modId", &ModSelectScrollViewItem::modId)
        .Field("descriptionButton", &ModSelectScrollViewItem::descriptionButton)
        .Inject(&ModSelectScrollViewItem::windowsManager, "WindowsManager")
        .Inject(&ModSelectScrollViewItem::soundsManager, "SoundsManager");
}
