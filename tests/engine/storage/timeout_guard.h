// Ends the test binary when a blocking step outlives its time, so a hang fails instead of
// stalling the run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testing {

class TimeoutGuard {
  public:
    TimeoutGuard(std::string what, std::chrono::seconds limit)
        : watcher([this, what = std::move(what), limit] {
              std::unique_lock lock(mutex);
              if (!changed.wait_for(lock, limit, [this] { return finished; })) {
                  std::fprintf(stderr, "TIMEOUT: %s did not finish in %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::abort();
              }
          }) {}
    ~TimeoutGuard() {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        changed.notify_all();
        watcher.join();
    }
    TimeoutGuard(const TimeoutGuard&) = delete;
    TimeoutGuard& operator=(const TimeoutGuard&) = delete;

  private:
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    std::thread watcher;  // last, so that it starts after the fields it reads
};

}  // namespace engine::testing
