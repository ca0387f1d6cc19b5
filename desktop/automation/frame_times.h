// FrameTimes: the CPU time of each drawn frame, summarised for the `frametimes` script command.
// UI thread only.
#pragma once

#include <vector>

#include "desktop/automation/script_host.h"

namespace desktop {

class FrameTimes {
  public:
    // The CPU time this thread has used so far, in milliseconds (the clock frames are timed by:
    // a frame that waits for the display or another process costs nothing).
    static double ThreadCpuMs();

    void Record(double milliseconds) { frames.push_back(milliseconds); }
    // The frames recorded since the last call, by nearest rank; starts the next count.
    FrameTimeSummary Take();

  private:
    std::vector<double> frames;
};

}  // namespace desktop
