// Every component type and asset loader the desktop program knows: the engine's widgets and
// audio and the app's, plus what a caller adds (test fixtures add their demo components).
// Start-up only, UI thread.
#pragma once

#include <functional>

class PageTemplates;

namespace engine {
class AssetStore;
class ComponentRegistry;
}  // namespace engine

namespace desktop {

// Registers component types beyond the product's own; may be empty.
using ExtraComponents = std::function<void(engine::ComponentRegistry&)>;

// Registers the widgets, audio and app components with `registry`, then `extra`'s, and their
// asset loaders with `assets`, and the page folders' templates in `pages`: what both a run and
// the asset checker need.
void RegisterDesktopComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets,
                               PageTemplates& pages, const ExtraComponents& extra = {});

}  // namespace desktop
