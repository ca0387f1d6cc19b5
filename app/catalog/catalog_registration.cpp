/*
 * Gives the asset store the Load function of each catalog type, so paths become objects.
 */
#include "app/catalog/catalog_registration.h"

#include "app/catalog/mod_descriptions_so.h"
#include "app/catalog/mod_images_so.h"

void RegisterCatalogLoaders(engine::AssetStore& assets) {
    assets.RegisterFileLoader<ModDescriptionsSO>(&ModDescriptionsSO::Load);
    assets.RegisterLoader<ModImagesSO>(&ModImagesSO::Load);
}
