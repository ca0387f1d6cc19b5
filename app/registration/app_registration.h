// Registers every component type and asset loader of the app with the engine, so that the start
// scene, the page templates and the data assets can be read. Start-up only, UI thread.
#pragma once

namespace engine {
class AssetStore;
class ComponentRegistry;
}  // namespace engine

// Calls each app folder's registration. A folder that adds components or loaders adds its call
// here, so main() and the asset checker know the same types.
void RegisterAppComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets);
