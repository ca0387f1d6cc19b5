// SandboxScheduler: delivers the sandbox networks' events on the UI thread, through the frame
// loop's post queue, after a latency in frame-clock time. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class FrameLoop;

// Nothing is ever run from inside the call that scheduled it. A timer is checked in the input
// phase of each frame; once due, its action is posted, so it runs in the same frame's post
// drain, i.e. in the first frame whose time is at least the due time. Actions still pending when
// the scheduler is destroyed never run.
class SandboxScheduler {
  public:
    explicit SandboxScheduler(FrameLoop& loop);
    ~SandboxScheduler();
    SandboxScheduler(const SandboxScheduler&) = delete;
    SandboxScheduler& operator=(const SandboxScheduler&) = delete;

    // Posts `action` at once: it runs in the next post drain.
    void Post(std::function<void()> action);
    // Posts `action` once `seconds` of frame time have passed.
    void After(double seconds, std::function<void()> action);

    FrameLoop& Loop() const { return loop; }
    std::size_t PendingTimers() const { return timers.size(); }

  private:
    void Tick();

    struct Timer {
        double due;
        std::function<void()> action;
    };
    FrameLoop& loop;
    int stageId = 0;
    std::vector<Timer> timers;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace engine
