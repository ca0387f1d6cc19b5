// Curve: a small piecewise-linear curve through authored keys, used to shape transition values.
// A value type; any thread.
#pragma once

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

// Keys are kept sorted by time. Before the first key the curve holds the first key's value, after
// the last key the last one's; between two keys it interpolates linearly. A curve without keys is
// the identity, so an effect authored without a curve maps its input straight through.
class Curve {
  public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    // The straight line from (0, 0) to (1, 1).
    static Curve Linear();

    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys; }

  private:
    std::vector<CurveKey> keys;
};

}  // namespace engine
