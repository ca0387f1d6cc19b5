#include "engine/ui/sprite_animation.h"

#include <cmath>

#include "engine/loop/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace engine {

void SpriteAnimation::OnActivate() {
    image = Object().GetComponent<Image>();
    elapsed = 0.0;
    current = -1;
    Show(0);
}

void SpriteAnimation::OnFrame() {
    if (frames.empty() || framesPerSecond <= 0.0f || paused)
        return;
    elapsed += Loop().Clock().DeltaTime();
    // A microsecond of slack: six frames of 1/60 s add up to a hair under a tenth of a second.
    const double steps = std::floor((elapsed + 1e-6) * framesPerSecond);
    Show(static_cast<int>(std::fmod(steps, static_cast<double>(frames.size()))));
}

void SpriteAnimation::Show(int index) {
    if (image == nullptr || frames.empty() || index == current)
        return;
    current = index;
    // Through the setter, so whatever watches the image's picture sees the change.
    image->SetSprite(frames[static_cast<std::size_t>(index)]);
}

}  // namespace engine
