// Registers the navigator's components and their authored fields. Called at start-up.
#pragma once

#include "engine/scene/component_registry.h"

// "WindowsManager" with the fields "pagesRoot" (node reference) and "pages" (a list of
// {"type": "MainMenu", "template": "pages/main_menu.json"}), and the optional "PageTemplates"
// the page folders registered, which serve the types the authored list leaves out.
void RegisterNavigationComponents(engine::ComponentRegistry& registry);
