/*
 * Time is sampled once in BeginFrame, so it stays the same throughout a frame.
 */
#include "engine/loop/frame_clock.h"

namespace engine {

FrameClock::FrameClock(ClockMode clockMode, double fixedStep)
    : mode(clockMode), step(fixedStep), origin(std::chrono::steady_clock::now()) {}

void FrameClock::BeginFrame() {
    double previous = time;
    if (mode == ClockMode::Real) {
        time = std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
    } else if (frameCount > 0) {
        // Skipped on the first frame, which therefore starts at 0. With a step of 0.02 and 0.5
        // advanced, the second starts at 0.52.
        time += step + pendingAdvance;
    }
    pendingAdvance = 0.0;
    delta = frameCount > 0 ? time - previous : 0.0;
    ++frameCount;
}

void FrameClock::Advance(double seconds) {
    if (mode == ClockMode::Virtual && seconds > 0)
        pendingAdvance += seconds;
}

}  // namespace engine
