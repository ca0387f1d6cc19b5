// The device's date-time, injectable so that tests and headless runs control it. UI thread only.
#pragma once

#include <chrono>
#include <functional>

namespace engine {

class FrameClock;

class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The system's date-time.
    WallClock();
    // A date-time that starts at `start` and follows the frame clock's virtual time.
    WallClock(const FrameClock& clock, TimePoint start);

    TimePoint Now() const;
    // Moves the date-time by `offset` from now on, e.g. a user setting the clock back.
    void Shift(std::chrono::duration<double> offset);

  private:
    const FrameClock* frameClock = nullptr;
    TimePoint start;
    std::chrono::duration<double> shift{0};
};

}  // namespace engine
