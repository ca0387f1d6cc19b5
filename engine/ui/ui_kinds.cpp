/*
 * Finds a component's UI roles by its dynamic type and stores them on it as bits, so later calls
 * skip the casts. The union for a node is built from these bits and stored the same way, which
 * lets a tree walk pass over a node before looking at its components.
 */
#include "engine/ui/ui_kinds.h"

#include "engine/scene/component.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/snap_pager.h"
#include "engine/ui/text.h"
#include "engine/ui/transition_effect.h"

namespace engine {

namespace {

// The tests are independent because one type may play several roles: a Graphic that is also a
// PointerHandler gets 1 | 4 = 5.
std::uint32_t Classify(const Component& c) {
    std::uint32_t kinds = 0;
    if (dynamic_cast<const Graphic*>(&c) != nullptr)
        kinds |= kUiGraphic;
    if (dynamic_cast<const Text*>(&c) != nullptr)
        kinds |= kUiText;
    if (dynamic_cast<const PointerHandler*>(&c) != nullptr)
        kinds |= kUiPointerHandler;
    if (dynamic_cast<const DragHandler*>(&c) != nullptr)
        kinds |= kUiDragHandler;
    if (dynamic_cast<const ScrollHandler*>(&c) != nullptr)
        kinds |= kUiScrollHandler;
    if (dynamic_cast<const ScrollView*>(&c) != nullptr)
        kinds |= kUiScrollView;
    if (dynamic_cast<const SnapPager*>(&c) != nullptr)
        kinds |= kUiSnapPager;
    if (dynamic_cast<const ContentSizeFitter*>(&c) != nullptr)
        kinds |= kUiContentSizeFitter;
    if (dynamic_cast<const LayoutGroup*>(&c) != nullptr)
        kinds |= kUiLayoutGroup;
    if (dynamic_cast<const TransitionEffect*>(&c) != nullptr)
        kinds |= kUiTransitionEffect;
    return kinds;
}

}  // namespace

std::uint32_t UiKinds::Of(const Component& component) {
    // Worked out once per component and kept on it: the walks of every frame read a field.
    if (!component.KindBitsKnown())
        component.SetKindBits(Classify(component));
    return component.KindBits();
}

// Inactive components count too, so callers check IsActive() themselves. A stored union is
// returned as it is; nothing here notices a changed component list.
std::uint32_t UiKinds::OnNode(const SceneObject& node) {
    if (!node.ComponentKindsKnown()) {
        std::uint32_t kinds = 0;
        for (const auto& c : node.Components())
            kinds |= Of(*c);
        node.SetComponentKinds(kinds);
    }
    return node.ComponentKinds();
}

}  // namespace engine
