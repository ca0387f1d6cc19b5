// Registers the page bases (controllers, views and BaseScreen) with their authored and injected
// fields, so that page templates can carry them directly. Start-up only, UI thread.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterUiBaseComponents(engine::ComponentRegistry& registry);
