// JobPool: a few long-lived worker threads that run submitted jobs, for work too slow for the UI
// thread (decoding pictures). A job reaches UI state only by posting to the frame loop. Submit
// from any thread; destroy the pool on a thread that is not one of its own.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class JobPool {
  public:
    // Starts `threads` workers (at least one). Each runs `atExit` (when set) as it ends: a
    // library's per-thread state (SDL's error text) is freed on the thread that made it.
    explicit JobPool(int threads, std::function<void()> atExit = {});
    // Drops the jobs that have not started, waits for the running ones and joins the workers.
    ~JobPool();
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    // Queues `job`; the first idle worker takes it, in submission order. A job that throws is
    // logged at error level and its worker goes on. Any thread.
    void Submit(std::function<void()> job);
    // Jobs queued and not yet started. Any thread.
    std::size_t Pending() const;

  private:
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::function<void()> atWorkerExit;
    std::vector<std::thread> workers;  // last, so they start after the fields they read exist
};

}  // namespace engine
