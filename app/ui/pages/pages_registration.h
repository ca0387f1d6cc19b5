// Registers the page controllers and views with their authored widget fields (named as the
// template's nodes are) and their injected services. Start-up only, UI thread.
#pragma once

namespace engine {
class ComponentRegistry;
}

// Needs the page bases registered first.
void RegisterPageComponents(engine::ComponentRegistry& registry);
