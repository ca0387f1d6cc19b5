// The mapping from reference units to output pixels: one uniform scale plus a letterbox offset.
// A value type for any thread.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/ui/draw/geometry.h"

namespace engine {

// The app draws at a fixed reference resolution (a portrait phone screen); the output (the window
// or the headless frame) shows it scaled as large as fits, centred, with bars on the other axis.
struct ViewMapping {
    Size reference{540.0f, 1200.0f};
    int outputWidth = 540;
    int outputHeight = 1200;
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    static ViewMapping Fit(Size referenceSize, int outputW, int outputH) {
        ViewMapping m;
        m.reference = referenceSize;
        m.outputWidth = outputW;
        m.outputHeight = outputH;
        if (referenceSize.w > 0.0f && referenceSize.h > 0.0f && outputW > 0 && outputH > 0) {
            m.scale = std::min(static_cast<float>(outputW) / referenceSize.w,
                               static_cast<float>(outputH) / referenceSize.h);
        } else {
            m.scale = 1.0f;
        }
        // Whole-pixel offsets keep the bars crisp and make headless and windowed frames agree.
        // The scaled side that fits exactly can come out a hair wider than the output (the
        // product rounds up, or is fused into one multiply-add on arm64), which would floor to
        // -1 and put the reference area one pixel outside the frame: offsets are never negative.
        m.offsetX = std::max(
            0.0f, std::floor((static_cast<float>(outputW) - referenceSize.w * m.scale) * 0.5f));
        m.offsetY = std::max(
            0.0f, std::floor((static_cast<float>(outputH) - referenceSize.h * m.scale) * 0.5f));
        return m;
    }

    Point ToOutput(Point p) const { return Point{offsetX + p.x * scale, offsetY + p.y * scale}; }
    // Maps an output pixel position (for instance a mouse position) back to reference units.
    Point ToReference(Point outputPixel) const {
        return Point{(outputPixel.x - offsetX) / scale, (outputPixel.y - offsetY) / scale};
    }
    Rect ToOutput(const Rect& r) const {
        return Rect{offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale};
    }
    // The reference area in output pixels (everything outside it is letterbox).
    Rect ReferenceArea() const { return ToOutput(Rect{0.0f, 0.0f, reference.w, reference.h}); }
};

}  // namespace engine
