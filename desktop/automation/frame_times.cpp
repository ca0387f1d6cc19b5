/*
 * Reads the thread's CPU clock and reduces the recorded frames to a median, a 99th percentile and
 * a maximum.
 */
#include "desktop/automation/frame_times.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace desktop {

double FrameTimes::ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

FrameTimeSummary FrameTimes::Take() {
    FrameTimeSummary summary;
    summary.drawn = frames.size();
    if (!frames.empty()) {
        std::sort(frames.begin(), frames.end());
        // Nearest rank, counted from 1: of 10 frames, 50 percent takes the 5th and 99 percent, 9.9
        // rounded up, the 10th. The clamp keeps the rank inside the list.
        const auto rank = [&](double percent) {
            const auto n = static_cast<double>(frames.size());
            const auto index = static_cast<std::size_t>(std::ceil(percent / 100.0 * n));
            return frames[std::clamp<std::size_t>(index, 1, frames.size()) - 1];
        };
        summary.p50Ms = rank(50.0);
        summary.p99Ms = rank(99.0);
        summary.maxMs = frames.back();
    }
    frames.clear();
    return summary;
}

}  // namespace desktop
