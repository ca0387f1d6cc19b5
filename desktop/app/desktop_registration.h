// Every component type and asset loader the desktop program knows: the engine's widgets and
// audio, the app's, and the demo components. Start-up only, UI thread.
#pragma once

namespace engine {
class AssetStore;
class ComponentRegistry;
}  // namespace engine

namespace desktop {

// "DemoTapCounter" and "DemoPageIndicator", used by the demo assets (tests/fixtures/demo), and
// "DemoAdButtons", used by the ads demo (tests/fixtures/ads-demo).
void RegisterDemoComponents(engine::ComponentRegistry& registry);

// Registers the widgets, audio, app and demo components with `registry` and their asset loaders
// with `assets`: what both a run and the asset checker need.
void RegisterDesktopComponents(engine::ComponentRegistry& registry, engine::AssetStore& assets);

}  // namespace desktop
