// SceneObject: a named node of the scene tree with components and a layout rectangle.
// UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/rect_transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject {
  public:
    explicit SceneObject(std::string name = "");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    SceneObject* Parent() const { return parent; }
    Scene* OwnerScene() const { return scene; }
    // Marks the scene this object is in changed (see SceneChanges); outside a scene, nothing.
    void MarkChanged();

    std::size_t ChildCount() const { return children.size(); }
    SceneObject* Child(std::size_t index) const { return children[index].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    // Position among the parent's children.
    std::size_t SiblingIndex() const;
    // Moves this object to `index` among its siblings (clamped).
    void SetSiblingIndex(std::size_t index);

    // Attaches `child` as the last child. In a scene, a child that was never built into one gets
    // its creation steps now (see Scene); a child moved from elsewhere keeps its state.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    // Moves this object under `newParent` as its last child, keeping its state; activation
    // steps run for what becomes active or inactive. Moving under itself or a descendant, or
    // moving the scene root, does nothing.
    void SetParent(SceneObject& newParent);
    // Makes a new empty child as the last child.
    SceneObject& CreateChild(std::string childName);

    // Finds a descendant by a relative path of names joined by '/'; "" is this object.
    SceneObject* Find(std::string_view path) const;
    // The path from the scene root, names joined by '/'.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    // Activating runs OnActivate on the components that become active in the hierarchy;
    // deactivating runs OnDeactivate; setting the flag it already has runs nothing.
    void SetActive(bool active);

    RectTransform& Rect() { return rect; }
    const RectTransform& Rect() const { return rect; }

    // The first component that is a T, in order; null when there is none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* match = dynamic_cast<T*>(c.get()))
                return match;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Adds a component; inside a scene it is injected and created (and activated) at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *made;
        AttachComponent(std::move(made));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);

    // The or-ed role bits of the components (see Component::KindBits), kept by the layer that
    // works them out and forgotten when a component is added.
    bool ComponentKindsKnown() const { return kindsKnown; }
    std::uint32_t ComponentKinds() const { return componentKinds; }
    void SetComponentKinds(std::uint32_t kinds) const;

    // Destroys this object at the end of the frame (deferred) or now.
    void Destroy();
    void DestroyImmediate();
    bool IsDestroyPending() const { return destroyPending; }

  private:
    friend class Scene;
    std::string name;
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;
    bool activeSelf = true;
    bool destroyPending = false;
    mutable bool kindsKnown = false;
    mutable std::uint32_t componentKinds = 0;
    RectTransform rect;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* SceneObject::GetComponentInChildren() const {
    if (auto* own = GetComponent<T>())
        return own;
    for (const auto& child : children) {
        if (auto* found = child->GetComponentInChildren<T>())
            return found;
    }
    return nullptr;
}

}  // namespace engine
