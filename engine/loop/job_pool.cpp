/*
 * Worker threads share one queue under one mutex: Submit appends a job and wakes a worker, and Run
 * takes the front job and executes it with the lock released. The destructor sets a flag that ends
 * each worker after its current job.
 */
#include "engine/loop/job_pool.h"

#include <exception>
#include <string>

#include "engine/log/log.h"

namespace engine {

JobPool::JobPool(int threads, std::function<void()> atExit) : atWorkerExit(std::move(atExit)) {
    const int count = threads < 1 ? 1 : threads;
    workers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        workers.emplace_back([this] { Run(); });
}

JobPool::~JobPool() {
    {
        // The flag changes under the lock, so a worker cannot check it, miss the notification and
        // then sleep forever.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void JobPool::Submit(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Once shutdown has begun, a job submitted by a still running job is dropped.
        if (stopping)
            return;
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

std::size_t JobPool::Pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return jobs.size();
}

void JobPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) {
                // Released first so that the exit callback does not hold up the other workers.
                lock.unlock();
                if (atWorkerExit)
                    atWorkerExit();
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        try {
            job();
        } catch (const std::exception& e) {
            log::Error(std::string("job pool: a job failed: ") + e.what());
        } catch (...) {
            log::Error("job pool: a job failed");
        }
    }
}

}  // namespace engine
