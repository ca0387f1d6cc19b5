/*
 * Sorts the keys once, at construction, so that evaluation can take the first segment reaching the
 * given time.
 */
#include "engine/ui/curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<CurveKey> sortedKeys) : keys(std::move(sortedKeys)) {
    // Stable, so keys sharing a time keep their given order: the first ends the segment before,
    // the last starts the next.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear() {
    return Curve({{0.0f, 0.0f}, {1.0f, 1.0f}});
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return time;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& b = keys[i];
        if (time > b.time)
            continue;
        const CurveKey& a = keys[i - 1];
        const float span = b.time - a.time;
        if (span <= 0.0f)
            return b.value;
        // Keys (0, 0) and (2, 10) at time 0.5 give 0 + 10 * 0.25 = 2.5.
        return a.value + (b.value - a.value) * ((time - a.time) / span);
    }
    return keys.back().value;
}

}  // namespace engine
