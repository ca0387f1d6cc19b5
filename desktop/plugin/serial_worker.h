// One long-lived thread that runs posted jobs in order. Post from any thread; destroy it from a
// thread that is not its own.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace desktop {

class SerialWorker {
  public:
    SerialWorker();
    // Runs the jobs already posted, then joins the thread.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Queues `job`; jobs run one at a time in the order posted. A job that throws is logged at
    // error level and the worker goes on.
    void Post(std::function<void()> job);

    std::thread::id ThreadId() const { return thread.get_id(); }

  private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread thread;  // last, so it starts after the fields it reads exist
};

}  // namespace desktop
