// Registers the game bridge's component and its injected services. Called at start-up.
#pragma once

#include "engine/scene/component_registry.h"

// "MinecraftPlugin", injected with the JavaBridge, ExternalFileOpener, PreferenceStore and
// AppPaths bound in the dependency container.
void RegisterGameComponents(engine::ComponentRegistry& registry);
