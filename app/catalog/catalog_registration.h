// Registers the catalog's asset loaders, so that a component field
// std::shared_ptr<ModDescriptionsSO> reads an asset path ("data/mods.json"). Called at start-up.
#pragma once

#include "engine/scene/asset_store.h"

void RegisterCatalogLoaders(engine::AssetStore& assets);
