// ScrollSnapImage: one screenshot panel of the description page's pager; the pager's tint effect
// colours its image. UI thread only.
#pragma once

#include <string>

#include "engine/scene/component.h"

class ImageAutoFit;

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace CoreV2::UI::Items {

class ScrollSnapImage : public engine::Component {
  public:
    // Authored: the image widget that shows the screenshot, and the fitter on the same panel
    // that sizes it to the picture inside the panel's box (may be left empty).
    engine::Image* image = nullptr;
    ImageAutoFit* autoFit = nullptr;
    // Authored, may be left empty: the button over the panel that opens the picture full screen.
    engine::Button* button = nullptr;

    engine::Image* Image() const { return image; }

    // Shows `picture` (an asset path) on the image, then fits the image to it.
    void SetImage(const std::string& picture);
};

}  // namespace CoreV2::UI::Items

namespace engine {
class ComponentRegistry;
}

// "ScrollSnapImage" and "PagerPrefetch" with their authored fields.
void RegisterItemComponents(engine::ComponentRegistry& registry);
