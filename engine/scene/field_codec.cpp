/*
 * Reports field errors with their authored place and finds referenced nodes from the instance
 * root.
 */
#include "engine/scene/field_codec.h"

namespace engine {

void FailField(const LoadContext& ctx, const std::string& what) {
    throw LoadError(ctx.Describe(what));
}

SceneObject& ResolveNode(const LoadContext& ctx, const std::string& path) {
    SceneObject* root = ctx.InstanceRoot();
    // A missing root fails like a path that leads nowhere.
    SceneObject* found = root == nullptr ? nullptr : root->Find(path);
    if (found == nullptr)
        FailField(ctx, "no node at the path '" + path + "'");
    return *found;
}

}  // namespace engine
