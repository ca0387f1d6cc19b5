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
    // Throws LoadError for a required field with nothing bound, naming the component type, the
    // field and what to bind; the scene adds where the component was authored.
    virtual void Inject(Component& component, const ComponentType* type) = 0;
    // The build whose installers the last Prepare ran has failed and is being dropped: forget
    // what those installers bound, as they are about to go.
    virtual void Abandon() {}
};

}  // namespace engine
