// The frame clock: monotonic time at the start of each frame. UI thread only.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

enum class ClockMode { Real, Virtual };

// Real mode reads the steady clock at each frame start; virtual mode advances by a fixed step per
// frame, so headless runs and tests are deterministic and run as fast as the CPU allows.
class FrameClock {
  public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    explicit FrameClock(ClockMode mode = ClockMode::Virtual, double step = kDefaultStep);

    // Starts a new frame: advances the time and the frame count.
    void BeginFrame();
    // Virtual mode only: moves time forward between frames (tests, the script's "wait").
    void Advance(double seconds);

    ClockMode Mode() const { return mode; }
    double Step() const { return step; }
    // Seconds since the clock was made, as of the current frame's start.
    double Time() const { return time; }
    // Duration of the last frame, in seconds.
    double DeltaTime() const { return delta; }
    // Number of frames begun so far; the first frame is 1.
    std::int64_t FrameCount() const { return frameCount; }

  private:
    ClockMode mode;
    double step;
    double time = 0.0;
    double delta = 0.0;
    double pendingAdvance = 0.0;
    std::int64_t frameCount = 0;
    std::chrono::steady_clock::time_point origin;
};

}  // namespace engine
