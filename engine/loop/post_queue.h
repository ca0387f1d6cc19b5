// The thread-safe way into the UI thread: any thread posts, the frame loop drains. Any thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class PostQueue {
  public:
    // Queues `action` to run once on the UI thread during a following frame. Any thread.
    void Post(std::function<void()> action);
    // Runs the actions posted before this call, in posting order. UI thread only; actions posted
    // while draining run at the next drain.
    void Drain();
    bool Empty() const;

  private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;
};

}  // namespace engine
