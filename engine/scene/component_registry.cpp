/*
 * Stores registered component types and finds them by name or by C++ type; byName owns the
 * entries, byType only points at them.
 */
#include "engine/scene/component_registry.h"

namespace engine {

// The first match wins, so a field declared before Base() hides the base's field of that name.
const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type) {
    auto entry = std::make_unique<ComponentType>();
    entry->name = name;
    entry->type = type;
    // The heap entry stays put when its unique_ptr moves, so this reference serves both byType and
    // the builder.
    auto& ref = *entry;
    byName[std::move(name)] = std::move(entry);
    byType[type] = &ref;
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

}  // namespace engine
