#include "app/ui/pages/mods/mods_registration.h"

#include "app/core/sounds_manager.h"
#include "app/navigation/windows_manager.h"
#include "app/ui/pages/mods/mod_select_scroll_view_item.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"

void RegisterModsPageComponents(engine::ComponentRegistry& registry) {
    using CoreV2::UI::Items::ModSelectScrollViewItem;
    registry.Register<ModSelectScrollViewItem>("ModSelectScrollViewItem")
        .Field("modId", &ModSelectScrollViewItem::modId)
        .Field("descriptionButton", &ModSelectScrollViewItem::descriptionButton)
        .Inject("windowsManager", &ModSelectScrollViewItem::windowsManager, "WindowsManager")
        .Inject("soundsManager", &ModSelectScrollViewItem::soundsManager, "SoundsManager");
}
