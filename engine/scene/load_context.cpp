/*
 * Tracks where in the authored data a build currently is and turns that into error text. Contexts
 * form a chain through placedBy, which Files, IsBuilding and Where follow to the outermost
 * template. Defer saves the current place with the resolver, and ResolveDeferred puts it back
 * before running it, so late errors name the authoring spot.
 */
#include "engine/scene/load_context.h"

#include <algorithm>
#include <filesystem>

#include "engine/scene/load_error.h"

namespace engine {

namespace {

std::string Normal(const std::string& file) {
    // Purely textual, without touching the disk: ui/../ui/card.json and ui/card.json compare
    // equal.
    return std::filesystem::path(file).lexically_normal().generic_string();
}

}  // namespace

std::vector<std::string> LoadContext::Files() const {
    std::vector<std::string> files;
    for (const LoadContext* c = this; c != nullptr; c = c->placedBy)
        files.push_back(c->source);
    // The walk above goes from the innermost file outwards.
    std::reverse(files.begin(), files.end());
    return files;
}

bool LoadContext::IsBuilding(const std::string& file) const {
    const std::string wanted = Normal(file);
    for (const LoadContext* c = this; c != nullptr; c = c->placedBy) {
        if (Normal(c->source) == wanted)
            return true;
    }
    return false;
}

void LoadContext::Defer(std::function<void()> resolve) {
    deferred.push_back({nodePath, fieldName, inOverride, std::move(resolve)});
}

void LoadContext::ResolveDeferred() {
    // Taken out first: a resolver may defer again (and a failing one leaves nothing behind).
    std::vector<Deferred> pending = std::move(deferred);
    // What a resolver defers during the loop lands here and waits for another call.
    deferred.clear();
    for (auto& d : pending) {
        nodePath = d.nodePath;
        fieldName = d.fieldName;
        inOverride = d.inOverride;
        d.resolve();
    }
}

std::string LoadContext::Where() const {
    std::string text =
        placedBy != nullptr ? placedBy->Where() + " places part '" + source + "': " : source + ": ";
    return text + (inOverride ? "override of node '" : "node '") + nodePath + "'";
}

std::string LoadContext::Describe(const std::string& what) const {
    std::string text = Where();
    if (!fieldName.empty())
        text += ", field '" + fieldName + "'";
    return text + ": " + what;
}

}  // namespace engine
