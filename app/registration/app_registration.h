// Registers every component type and asset loader of the app with the engine, so that the start
// scene, the page templates and the data assets can be read. Start-up only, UI thread.
#pragma once

class PageTemplates;

namespace engine {
class AssetStore;
class ComponentRegistry;
}  // namespace engine

// Calls each app folder's registration. A folder that adds components or loaders outside the
// pages adds its call here; each page folder is called through RegisterPages, and adds to `pages`
// the templates that serve its pages. Bind `pages` in the dependency container as
// "PageTemplates", so that the navigator finds them.
void RegisterAppComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets,
                           PageTemplates& pages);
