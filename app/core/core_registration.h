// Registers the core object's components, their authored fields and injected services. Called at
// start-up.
#pragma once

#include "engine/scene/component_registry.h"

// "AppCore" with the field "modDescriptions" (an asset path to the catalog), injected with the
// WindowsManager, SoundsManager, PreferenceStore and LocalizationService; "SoundsManager" with
// the field "clickClip" (an asset path to a sound), injected with the PreferenceStore. The asset
// loaders of the catalog and of sounds are registered by their own folders.
void RegisterCoreComponents(engine::ComponentRegistry& registry);
