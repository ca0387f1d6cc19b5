// Registration of the page templates' animated pages, toggle groups, pager tint and text links.
// Start-up only.
#pragma once

namespace engine {
class ComponentRegistry;
}

// "UIPage", "EventToggleGroup", "Recolour" and "LinkInText" with their authored and injected
// fields.
void RegisterUiUtilsComponents(engine::ComponentRegistry& registry);
