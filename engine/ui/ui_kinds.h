// UiKinds: which UI roles a component plays (graphic, scroll view, fitter...), worked out once per
// component and kept on it (and their union on its node), so that the per-frame walks over the tree
// avoid repeated dynamic casts. UI thread only.
#pragma once

#include <cstdint>

namespace engine {

class Component;
class SceneObject;

enum UiKind : std::uint32_t {
    kUiGraphic = 1u << 0,
    kUiText = 1u << 1,
    kUiPointerHandler = 1u << 2,
    kUiDragHandler = 1u << 3,
    kUiScrollHandler = 1u << 4,
    kUiScrollView = 1u << 5,
    kUiSnapPager = 1u << 6,
    kUiContentSizeFitter = 1u << 7,
    kUiLayoutGroup = 1u << 8,
    kUiTransitionEffect = 1u << 9,
};

class UiKinds {
  public:
    // The UiKind bits of the component's dynamic type.
    static std::uint32_t Of(const Component& component);
    // The bits of every component on the node, or-ed together.
    static std::uint32_t OnNode(const SceneObject& node);

    // The first component of the node with all of `kind`'s bits (as T), or null. T must be the
    // Component-derived class that the bit stands for.
    template <class T>
    static T* First(const SceneObject& node, std::uint32_t kind);
};

}  // namespace engine

#include "engine/scene/scene_object.h"

namespace engine {

template <class T>
T* UiKinds::First(const SceneObject& node, std::uint32_t kind) {
    if ((OnNode(node) & kind) != kind)
        return nullptr;
    for (const auto& c : node.Components()) {
        if ((Of(*c) & kind) == kind)
            return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace engine
