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
    // A paused animation keeps its picture and changes nothing, so a page that waits (the loading
    // page under the first run's consent card) draws no frames for it; resuming goes on from the
    // picture shown.
    void SetPaused(bool value) { paused = value; }
    bool Paused() const { return paused; }

  protected:
    void OnActivate() override;
    void OnFrame() override;

  private:
    void Show(int index);

    Image* image = nullptr;
    double elapsed = 0.0;
    int current = -1;
    bool paused = false;
};

}  // namespace engine
