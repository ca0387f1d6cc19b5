#include "engine/scene/load_context.h"

#include "engine/scene/load_error.h"

namespace engine {

void LoadContext::Defer(std::function<void()> resolve) {
    deferred.push_back({nodePath, fieldName, std::move(resolve)});
}

void LoadContext::ResolveDeferred() {
    for (auto& d : deferred) {
        nodePath = d.nodePath;
        fieldName = d.fieldName;
        d.resolve();
    }
    deferred.clear();
}

std::string LoadContext::Describe(const std::string& what) const {
    std::string text = source + ": node '" + nodePath + "'";
    if (!fieldName.empty())
        text += ", field '" + fieldName + "'";
    return text + ": " + what;
}

}  // namespace engine
