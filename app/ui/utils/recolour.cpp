/*
 * Blends a target colour towards white, one channel at a time, and applies the result to a pager
 * panel's picture.
 */
#include "app/ui/utils/recolour.h"

#include <algorithm>
#include <cmath>

#include "app/ui/items/scroll_snap_image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace {

std::uint8_t Channel(std::uint8_t target, float value) {
    const float t = static_cast<float>(target) / 255.0f;
    // A target of 51 is 0.2; with value 0.5 the blend is 0.2 + 0.8 * 0.5 = 0.6, drawn as 153. With
    // value -1 it is -0.6, which the clamp turns into 0.
    const float blended = t + (1.0f - t) * value;
    // NaN stays NaN through clamp; it is drawn as the target.
    if (std::isnan(blended))
        return target;
    return static_cast<std::uint8_t>(std::lround(std::clamp(blended, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

engine::Color Recolour::Blend(engine::Color target, float value) {
    return engine::Color{Channel(target.r, value), Channel(target.g, value),
                         Channel(target.b, value), 255};
}

void Recolour::OnTransition(engine::Graphic& graphic, float value) {
    engine::Graphic* tinted = &graphic;
    if (auto* item = graphic.Object().GetComponent<CoreV2::UI::Items::ScrollSnapImage>())
        tinted = item->Image();
    if (tinted != nullptr)
        tinted->SetColor(Blend(targetColor, value));
}
