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

// The segments a walk may stand at, as one flag per segment index (the last index, one past the
// final segment, means the path is matched). A walk down the tree carries one such set per level,
// so each node is weighed against each segment once: the time is the tree's size times the
// path's length, however many "**" the path holds.
using States = std::vector<char>;

// Adds what a "**" allows without consuming a name: standing on the segment after it.
void Close(const std::vector<std::string_view>& segments, States& states) {
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (states[s] && segments[s] == "**")
            states[s + 1] = 1;
    }
}

// The states after consuming `name` from `from`.
void Step(const std::vector<std::string_view>& segments, const States& from,
          const std::string& name, States& to) {
    std::fill(to.begin(), to.end(), 0);
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (!from[s])
            continue;
        if (segments[s] == "**")
            to[s] = 1;  // a "**" may take this level and more
        else if (segments[s] == "*" || segments[s] == name)
            to[s + 1] = 1;
    }
    Close(segments, to);
}

void Walk(engine::SceneObject& root, const std::vector<std::string_view>& segments,
          std::vector<engine::SceneObject*>& found) {
    // An explicit stack keeps a deep tree from deepening the call stack.
    struct Level {
        engine::SceneObject* node;
        std::size_t next;  // the index of the next child to visit
    };
    std::vector<Level> levels{{&root, 0}};
    std::vector<States> states(1, States(segments.size() + 1, 0));
    states[0][0] = 1;
    Close(segments, states[0]);
    while (!levels.empty()) {
        Level& level = levels.back();
        const auto& children = level.node->Children();
        if (level.next == children.size()) {
            levels.pop_back();
            continue;
        }
        engine::SceneObject* child = children[level.next++].get();
        const std::size_t depth = levels.size();
        if (states.size() <= depth)
            states.emplace_back(segments.size() + 1, 0);
        Step(segments, states[depth - 1], child->Name(), states[depth]);
        if (states[depth].back())
            found.push_back(child);
        // Below a node no segment can stand at, nothing can match.
        if (std::find(states[depth].begin(), states[depth].end(), 1) != states[depth].end())
            levels.push_back({child, 0});
    }
}

}  // namespace

std::vector<engine::SceneObject*> FindNodes(engine::SceneObject& root, std::string_view path) {
    std::vector<engine::SceneObject*> found;
    auto segments = Segments(path);
    if (segments.empty())
        return found;
    Walk(root, segments, found);
    return found;
}

engine::SceneObject* FindFirstActive(engine::SceneObject& root, std::string_view path) {
    auto nodes = FindNodes(root, path);
    auto it = std::find_if(nodes.begin(), nodes.end(),
                           [](engine::SceneObject* n) { return n->ActiveInHierarchy(); });
    return it == nodes.end() ? nullptr : *it;
}

}  // namespace desktop
