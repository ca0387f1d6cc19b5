// What navigator tests read back: the back stack by page-type name and the page instances active
// under the pages root, in their order there (which is also their drawing order).
#pragma once

#include <string>
#include <vector>

#include "app/navigation/page_type.h"
#include "app/navigation/windows_manager.h"
#include "engine/scene/scene_object.h"

namespace navigator_views {

inline std::vector<std::string> StackNames(const WindowsManager& nav) {
    std::vector<std::string> names;
    for (PageType type : nav.PagesStack())
        names.push_back(PageTypeName(type));
    return names;
}

inline std::vector<std::string> ActiveNames(const engine::SceneObject& pagesRoot) {
    std::vector<std::string> names;
    for (const auto& child : pagesRoot.Children())
        if (child->ActiveInHierarchy())
            names.push_back(child->Name());
    return names;
}

}  // namespace navigator_views
