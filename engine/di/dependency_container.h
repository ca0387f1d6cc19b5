// DependencyContainer: binds existing instances by type and fills the injected fields of every
// component before its creation step. UI thread only.
#pragma once

#include <map>
#include <typeindex>
#include <vector>

#include "engine/scene/injector.h"

namespace engine {

class DependencyContainer;

// A component that binds shared instances when the scene holding it is built (the composition
// root). It runs before any component of that build is injected.
class Installer {
  public:
    virtual ~Installer() = default;
    virtual void InstallBindings(DependencyContainer& container) = 0;
};

class DependencyContainer : public Injector {
  public:
    template <class T>
    void Bind(T* instance) {
        bindings[std::type_index(typeid(T))] = instance;
    }
    template <class T>
    T* Resolve() const {
        auto it = bindings.find(std::type_index(typeid(T)));
        return it == bindings.end() ? nullptr : static_cast<T*>(it->second);
    }
    bool IsBound(std::type_index type) const { return bindings.count(type) != 0; }

    void Prepare(const std::vector<Component*>& built) override;
    // A required field whose type has no binding is a LoadError; an optional one stays empty.
    void Inject(Component& component, const ComponentType* type) override;
    void Abandon() override;

  private:
    std::map<std::type_index, void*> bindings;
    // The bindings as they were before the last Prepare, for Abandon.
    std::map<std::type_index, void*> beforePrepare;
};

}  // namespace engine
