/*
 * Binds the navigator's members to the names used for them in scene data and injection.
 */
#include "app/navigation/navigation_registration.h"

#include "app/navigation/navigation_field_codecs.h"
#include "app/navigation/windows_manager.h"
#include "engine/ui/ui_system.h"

// The injected members may stay null: WindowsManager checks backKeys and pageTemplates before use,
// and PageStills::Take checks ui.
void RegisterNavigationComponents(engine::ComponentRegistry& registry) {
    registry.Register<WindowsManager>("WindowsManager")
        .Field("pagesRoot", &WindowsManager::pagesRoot)
        .Field("pages", &WindowsManager::pages)
        .InjectOptional("backKeys", &WindowsManager::backKeys, "BackKeyRouter")
        .InjectOptional("pageTemplates", &WindowsManager::pageTemplates, "PageTemplates")
        .InjectOptional("ui", &WindowsManager::ui, "UiSystem");
}
