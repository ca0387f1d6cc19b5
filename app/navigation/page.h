// Page: one entry of the navigator's authored configuration, the template that serves a kind of
// page. Plain record; UI thread only (templates are loaded there).
#pragma once

#include <memory>

#include "app/navigation/page_type.h"
#include "engine/scene/scene_template.h"

struct Page {
    ::PageType type = ::PageType::None;
    // The template the page instance of `type` is built from; empty when none was authored, which
    // the navigator reports when the page is requested.
    std::shared_ptr<engine::SceneTemplate> PageTemplate;
};
