// Job runner and post queue costs. Targets: stepping 10,000 waiting routines costs under 1 ms a
// frame; a post round-trip from another thread takes under 10 microseconds (median).
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "engine/loop/frame_loop.h"

namespace {

engine::Routine WaitLong() {
    co_await engine::WaitSeconds(1e9);
}
engine::Routine EveryFrame() {
    for (;;)
        co_await engine::NextFrame();
}

// A frame of the loop with 10,000 jobs that wait for seconds that have not passed.
void BM_FrameWith10000WaitingJobs(benchmark::State& state) {
    engine::FrameLoop loop;
    for (int i = 0; i < 10000; ++i)
        loop.Jobs().Make(WaitLong()).Start();
    loop.RunFrames(2);
    for (auto _ : state)
        loop.RunFrame();
}
BENCHMARK(BM_FrameWith10000WaitingJobs)->Unit(benchmark::kMicrosecond);

// A frame in which 10,000 jobs each take a step.
void BM_FrameWith10000SteppingJobs(benchmark::State& state) {
    engine::FrameLoop loop;
    for (int i = 0; i < 10000; ++i)
        loop.Jobs().Make(EveryFrame()).Start();
    loop.RunFrames(2);
    for (auto _ : state)
        loop.RunFrame();
}
BENCHMARK(BM_FrameWith10000SteppingJobs)->Unit(benchmark::kMicrosecond);

// Another thread posts an action and waits until the loop thread has run it.
void BM_PostRoundTrip(benchmark::State& state) {
    engine::FrameLoop loop;
    std::atomic<bool> stop{false};
    std::thread ui([&] {
        while (!stop.load(std::memory_order_acquire))
            loop.Posts().Drain();
    });
    for (auto _ : state) {
        std::atomic<bool> done{false};
        loop.Posts().Post([&] { done.store(true, std::memory_order_release); });
        while (!done.load(std::memory_order_acquire)) {
        }
    }
    stop = true;
    ui.join();
}
BENCHMARK(BM_PostRoundTrip)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
