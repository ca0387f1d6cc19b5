// Injector: fills the injected fields of components before their creation step. The dependency
// container implements it; the scene calls it. UI thread only.
#pragma once

#include <vector>

namespace engine {

class Component;
struct ComponentType;

class Injector {
  public:
    virtual ~Injector() = default;
    // Called once per built instance, before any injection: lets installers among the new
    // components bind what they provide.
    virtual void Prepare(const std::vector<Component*>& built) { (void)built; }
    // Fills the injected fields of one component (type may be null for unregistered types).
    virtual void Inject(Component& component, const ComponentType* type) = 0;
};

}  // namespace engine
