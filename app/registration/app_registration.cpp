#include "app/registration/app_registration.h"

#include "app/catalog/catalog_registration.h"
#include "app/navigation/navigation_registration.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"

void RegisterAppComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets) {
    RegisterNavigationComponents(registry);
    RegisterCatalogLoaders(assets);
}
