// Node paths of automation scripts: names from the scene root joined by '/', where a "**"
// segment matches any number of levels and "*" any one name. UI thread only.
#pragma once

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace desktop {

// Every node under `root` (not `root` itself) that matches `path`, in depth-first order.
std::vector<engine::SceneObject*> FindNodes(engine::SceneObject& root, std::string_view path);
// The first match that is active in the hierarchy, or null.
engine::SceneObject* FindFirstActive(engine::SceneObject& root, std::string_view path);

}  // namespace desktop
