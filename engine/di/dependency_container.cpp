#include "engine/di/dependency_container.h"

#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace engine {

void DependencyContainer::Prepare(const std::vector<Component*>& built) {
    for (Component* c : built) {
        if (auto* installer = dynamic_cast<Installer*>(c))
            installer->InstallBindings(*this);
    }
}

void DependencyContainer::Inject(Component& component, const ComponentType* type) {
    if (type == nullptr)
        return;
    for (const auto& injection : type->injections) {
        auto it = bindings.find(injection.type);
        if (it == bindings.end()) {
            if (injection.optional)
                continue;
            log::Error("No binding for " + injection.typeName + " injected into " + type->name);
            continue;
        }
        injection.set(component, it->second);
    }
}

}  // namespace engine
