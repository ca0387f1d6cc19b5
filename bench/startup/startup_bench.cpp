// Start-up of the desktop program: from spawning `modshelf --headless` over the app's own assets,
// as a first run (a fresh data folder: the consent page over the loading page), to its exit right
// after the first drawn frame (the script ends at once), so the time covers process start, fonts,
// services, the scene's load, one frame and the shutdown. Beside it, in the same run, the minimal
// SDL2 + SDL_ttf program from start to its first headless frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program once; aborts the benchmark when it does not exit with 0.
void RunOnce(benchmark::State& state, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program's log lines would drown the report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        state.SkipWithError("cannot start the program");
        return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError("the program did not exit with 0");
}

void BM_StartupToFirstHeadlessFrame(benchmark::State& state) {
    const std::string source = MODSHELF_SOURCE_DIR;
    const auto data = std::filesystem::temp_directory_path() / "modshelf_bench_startup";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<std::string> args{
        MODSHELF_BINARY, "--headless",
        "--data-dir",    data.string(),
        "--assets",      source + "/assets",
        "--script",      source + "/bench/startup/first_frame.script"};
    std::error_code ec;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data, ec);
        state.ResumeTiming();
        RunOnce(state, args);
    }
    std::filesystem::remove_all(data, ec);
}

void BM_MinimalSdlToFirstHeadlessFrame(benchmark::State& state) {
    const std::vector<std::string> args{MINIMAL_SDL_BINARY, "headless", "1"};
    for (auto _ : state)
        RunOnce(state, args);
}

}  // namespace

BENCHMARK(BM_StartupToFirstHeadlessFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MinimalSdlToFirstHeadlessFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
