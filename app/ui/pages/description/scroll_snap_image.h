// ScrollSnapImage: one screenshot panel of the description page's pager. UI thread only.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace CoreV2::UI::Items {

class ScrollSnapImage : public engine::Component {
  public:
    // Authored: the image widget that shows the screenshot.
    engine::Image* image = nullptr;

    engine::Image* Image() const { return image; }

    // Shows `picture` (an asset path) on the image, keeping the picture's aspect ratio inside
    // the panel's box.
    void SetImage(const std::string& picture);
};

}  // namespace CoreV2::UI::Items
