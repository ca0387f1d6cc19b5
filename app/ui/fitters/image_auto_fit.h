// ImageAutoFit: sizes an image's layout rectangle to the largest one of its picture's aspect
// ratio that fits a box of authored size. Called each time the image gets a picture.
// UI thread only.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
struct RectTransform;
}  // namespace engine

class ImageAutoFit : public engine::Component {
  public:
    // Authored: the box the picture must fit in, in layout units.
    float neededWidth = 456.0f;
    float neededHeight = 266.0f;
    // Found at creation on the component's own node.
    engine::RectTransform* rectTransform = nullptr;
    engine::Image* image = nullptr;

    // Sizes the rectangle after the picture; keeps the anchors. Without a picture, or with an
    // empty 0 x 0 one, the size stays as it was.
    void SetAutoSize();

  protected:
    void OnCreate() override;
};
