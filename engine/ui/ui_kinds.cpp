#include "engine/ui/ui_kinds.h"

#include <typeinfo>
#include <unordered_map>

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
    // Keyed by the type's identity: one entry per component class, filled on first sight. The
    // program is linked statically, so each class has one type_info object.
    static std::unordered_map<const std::type_info*, std::uint32_t> byType;
    const std::type_info* type = &typeid(component);
    auto it = byType.find(type);
    if (it != byType.end())
        return it->second;
    const std::uint32_t kinds = Classify(component);
    byType.emplace(type, kinds);
    return kinds;
}

std::uint32_t UiKinds::OnNode(const SceneObject& node) {
    std::uint32_t kinds = 0;
    for (const auto& c : node.Components())
        kinds |= Of(*c);
    return kinds;
}

}  // namespace engine
