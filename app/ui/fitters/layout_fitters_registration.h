// Registers the layout fitters (SafeZoneFitter, ImageAutoFit) with their authored and injected
// fields. Start-up only, UI thread.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterLayoutFitterComponents(engine::ComponentRegistry& registry);
