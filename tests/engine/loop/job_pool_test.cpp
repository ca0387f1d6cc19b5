#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/loop/job_pool.h"

namespace engine {
namespace {

// Jobs run on the workers, not on the submitting thread; a job that throws leaves its worker
// running; going, the pool drops what has not started, waits for the running job and runs each
// worker's exit hook once.
TEST(JobPoolTest, RunsJobsOnItsWorkersAndDropsTheUnstartedOnesWhenItGoes) {
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    int started = 0;
    std::atomic<int> onCaller{0};
    std::atomic<int> finished{0};
    std::atomic<int> exits{0};
    const auto caller = std::this_thread::get_id();
    std::thread releaser;
    {
        JobPool pool(1, [&] { ++exits; });
        pool.Submit([] { throw std::runtime_error("a failing job"); });
        // The worker takes this one and waits in it, so the next ones stay queued.
        pool.Submit([&] {
            if (std::this_thread::get_id() == caller)
                ++onCaller;
            std::unique_lock<std::mutex> lock(mutex);
            ++started;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
            ++finished;
        });
        for (int i = 0; i < 5; ++i)
            pool.Submit([&] { ++finished; });
        {
            std::unique_lock<std::mutex> lock(mutex);
            ASSERT_TRUE(
                changed.wait_for(lock, std::chrono::seconds(10), [&] { return started == 1; }));
        }
        EXPECT_EQ(pool.Pending(), 5u);
        // Let the running job end only once the pool is on its way out.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
            changed.notify_all();
        });
    }
    releaser.join();
    EXPECT_EQ(onCaller.load(), 0);
    EXPECT_EQ(finished.load(), 1);  // the running job ended; the five queued ones never ran
    EXPECT_EQ(exits.load(), 1);
}

}  // namespace
}  // namespace engine
