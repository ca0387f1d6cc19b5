// Registers the components of this page folder with their authored and injected fields.
// Start-up only, UI thread.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterInstallPageComponents(engine::ComponentRegistry& registry);
