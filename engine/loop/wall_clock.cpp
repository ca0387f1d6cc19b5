/*
 * Computes the date-time on demand from one of two bases, the system clock or a start time plus
 * the frame clock's time, then adds the accumulated shift.
 */
#include "engine/loop/wall_clock.h"

#include "engine/loop/frame_clock.h"

namespace engine {

WallClock::WallClock() = default;

WallClock::WallClock(const FrameClock& clock, TimePoint startTime)
    : frameClock(&clock), start(startTime) {}

WallClock::TimePoint WallClock::Now() const {
    auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(shift);
    if (frameClock == nullptr)
        return std::chrono::system_clock::now() + offset;
    auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(frameClock->Time()));
    return start + elapsed + offset;
}

void WallClock::Shift(std::chrono::duration<double> offset) {
    // Shifts add up: +60 s followed by -90 s leaves Now() 30 s behind its base.
    shift += offset;
}

}  // namespace engine
