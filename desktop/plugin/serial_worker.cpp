/*
 * Passes jobs through a mutex-guarded queue to one thread, which sleeps until there is a job or a
 * stop request. The lock is released before a job runs, so a job may itself call Post.
 */
#include "desktop/plugin/serial_worker.h"

#include <exception>
#include <string>

#include "engine/log/log.h"

namespace desktop {

SerialWorker::SerialWorker() : thread([this] { Run(); }) {}

SerialWorker::~SerialWorker() {
    {
        // The flag changes under the lock so that the worker cannot miss the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void SerialWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void SerialWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty())
                return;  // stopping, and every posted job has run
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        try {
            job();
        } catch (const std::exception& error) {
            engine::log::Error(std::string("SerialWorker: a job failed: ") + error.what());
        }
    }
}

}  // namespace desktop
