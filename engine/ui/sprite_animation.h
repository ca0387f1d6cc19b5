// SpriteAnimation: shows a list of pictures in turn on the Image of its node at a steady rate
// (the spinner's frames), from the frame loop's clock. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Image;

class SpriteAnimation : public Component {
  public:
    // Authored: the pictures in order (asset paths) and how many are shown a second. The cycle
    // starts over at the first picture each time the node becomes active.
    std::vector<std::string> frames;
    float framesPerSecond = 12.0f;

    // The index of the picture shown.
    int CurrentFrame() const { return current; }

  protected:
    void OnActivate() override;
    void OnFrame() override;

  private:
    void Show(int index);

    Image* image = nullptr;
    double elapsed = 0.0;
    int current = -1;
};

}  // namespace engine
