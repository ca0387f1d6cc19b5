/*
 * Fills the three stores handed in by the caller: component types go to `registry`, asset loaders
 * to `assets` and page templates to `pages`. The catalog adds only to `assets`, while the ads
 * folder adds to `registry` and `assets` in two calls. Page folders come last, through a single
 * PageRegistration that carries both `registry` and `pages` to them.
 */
#include "app/registration/app_registration.h"

#include "app/ads/register_ads_components.h"
#include "app/catalog/catalog_registration.h"
#include "app/composition/game_installer.h"
#include "app/core/core_registration.h"
#include "app/game/game_registration.h"
#include "app/navigation/navigation_registration.h"
#include "app/registration/registered_pages.h"
#include "app/ui/base/ui_base_registration.h"
#include "app/ui/fitters/layout_fitters_registration.h"
#include "app/ui/items/scroll_snap_image.h"
#include "app/ui/utils/utils_components.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"

void RegisterAppComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets,
                           PageTemplates& pages) {
    RegisterNavigationComponents(registry);
    RegisterCatalogLoaders(assets);
    RegisterGameComponents(registry);
    RegisterCoreComponents(registry);
    RegisterAdsComponents(registry);
    RegisterAdsAssets(assets);
    RegisterCompositionComponents(registry);
    RegisterUiBaseComponents(registry);
    RegisterItemComponents(registry);
    RegisterUiUtilsComponents(registry);
    RegisterLayoutFitterComponents(registry);
    // After the page bases, which the pages' views and controllers derive from.
    PageRegistration page(registry, pages);
    // `page` only holds references to `registry` and `pages`, so what the folders add stays after
    // this local is gone.
    RegisterPages(page);
}
