#include "desktop/automation/node_path.h"

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"

namespace desktop {

namespace {

std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Whether the chain of names from the root down to a node matches the segments.
bool Matches(const std::vector<std::string_view>& segments, std::size_t s,
             const std::vector<const std::string*>& names, std::size_t n) {
    if (s == segments.size())
        return n == names.size();
    if (segments[s] == "**") {
        for (std::size_t k = n; k <= names.size(); ++k) {
            if (Matches(segments, s + 1, names, k))
                return true;
        }
        return false;
    }
    if (n == names.size())
        return false;
    if (segments[s] != "*" && segments[s] != *names[n])
        return false;
    return Matches(segments, s + 1, names, n + 1);
}

void Walk(engine::SceneObject& node, const std::vector<std::string_view>& segments,
          std::vector<const std::string*>& names, std::vector<engine::SceneObject*>& found) {
    for (const auto& child : node.Children()) {
        names.push_back(&child->Name());
        if (Matches(segments, 0, names, 0))
            found.push_back(child.get());
        Walk(*child, segments, names, found);
        names.pop_back();
    }
}

}  // namespace

std::vector<engine::SceneObject*> FindNodes(engine::SceneObject& root, std::string_view path) {
    std::vector<engine::SceneObject*> found;
    auto segments = Segments(path);
    if (segments.empty())
        return found;
    std::vector<const std::string*> names;
    Walk(root, segments, names, found);
    return found;
}

engine::SceneObject* FindFirstActive(engine::SceneObject& root, std::string_view path) {
    auto nodes = FindNodes(root, path);
    auto it = std::find_if(nodes.begin(), nodes.end(),
                           [](engine::SceneObject* n) { return n->ActiveInHierarchy(); });
    return it == nodes.end() ? nullptr : *it;
}

}  // namespace desktop
