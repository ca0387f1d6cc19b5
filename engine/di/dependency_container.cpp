/*
 * Lets the installers among newly built components add bindings, then fills registered fields by
 * looking up their type. Prepare comes before Inject, and Abandon undoes what was bound since the
 * last Prepare.
 */
#include "engine/di/dependency_container.h"

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/load_error.h"

namespace engine {

void DependencyContainer::Prepare(const std::vector<Component*>& built) {
    beforePrepare = bindings;
    for (Component* c : built) {
        // Installers run in the order of `built`; when two bind the same type, the later one wins.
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
            // Fields earlier in the list have already been set when this throws.
            throw LoadError(type->name + "." + injection.fieldName + " needs a " +
                            injection.typeName + " and none is bound: bind one with Bind<" +
                            injection.typeName + ">() in an installer of the start scene, or " +
                            "register the field with InjectOptional if the component can do "
                            "without it");
        }
        // The stored pointer is untyped, so `set` must treat it as exactly the type it was bound
        // under.
        injection.set(component, it->second);
    }
}

void DependencyContainer::Abandon() {
    bindings = beforePrepare;
}

}  // namespace engine
