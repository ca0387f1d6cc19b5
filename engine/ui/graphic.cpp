/*
 * Scales colour bytes as fractions of 255, so white changes nothing.
 */
#include "engine/ui/graphic.h"

namespace engine {

Color MultiplyColors(Color a, Color b) {
    // Adding 127 rounds to nearest: 200 by 200 gives 157.
    auto mul = [](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(x) * y + 127u) / 255u);
    };
    return Color{mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

}  // namespace engine
