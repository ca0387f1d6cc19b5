#include "app/navigation/navigation_registration.h"

#include "app/navigation/navigation_field_codecs.h"
#include "app/navigation/windows_manager.h"

void RegisterNavigationComponents(engine::ComponentRegistry& registry) {
    registry.Register<WindowsManager>("WindowsManager")
        .Field("pagesRoot", &WindowsManager::pagesRoot)
        .Field("pages", &WindowsManager::pages)
        .InjectOptional(&WindowsManager::backKeys, "BackKeyRouter")
        .InjectOptional(&WindowsManager::pageTemplates, "PageTemplates");
}
