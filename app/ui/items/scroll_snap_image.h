// ScrollSnapImage: one screenshot panel of a snapping pager; the pager's tint effect colours its
// image. UI thread only.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace CoreV2::UI::Items {

class ScrollSnapImage : public engine::Component {
  public:
    // Authored: the widget that shows the picture; may be left empty.
    engine::Image* image = nullptr;

    engine::Image* Image() const { return image; }
};

}  // namespace CoreV2::UI::Items

namespace engine {
class ComponentRegistry;
}

// "ScrollSnapImage" with its authored field.
void RegisterItemComponents(engine::ComponentRegistry& registry);
