// Starts a helper program (a file handler, a browser) without a shell and without waiting for it;
// for any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What became of a started program. Its reaper thread sets it once the program has exited; any
// thread reads it.
struct ProcessOutcome {
    enum class State { Running, Succeeded, Failed };
    // Failed: a non-zero exit status or a signal. Running also when no reaper could be started.
    std::atomic<State> state{State::Running};
};

// The child gets an argv of exactly {program, argument}: no shell ever sees either string, so
// spaces, quotes and "$(...)" in a file name or an address arrive unchanged as one argument. A
// program with spaces in its name is one path ("/opt/My Tools/open"), never a command line. The
// child runs in its own session with stdin on /dev/null; a reaper thread waits for it, so it
// never lingers as a zombie, and logs a non-zero exit at warning level.
class ProcessLauncher {
  public:
    ProcessLauncher();
    // Does not wait: running children are still reaped after the launcher is gone.
    ~ProcessLauncher();
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;

    // Starts `program` (searched on PATH unless it contains a '/') with `argument`. Returns at
    // once: true when the program started, false (logged at error level) when it could not,
    // for instance because it does not exist or may not be run. That is checked before the
    // spawn, so no child is started for it on any kernel or emulator.
    bool TryLaunch(const std::string& program, const std::string& argument);
    // As TryLaunch, with what becomes of the program: null when it could not start.
    std::shared_ptr<const ProcessOutcome> Launch(const std::string& program,
                                                 const std::string& argument);

    // Waits until every child started so far has exited and been reaped; false on timeout.
    // Tests use it before they read what a child wrote; the app never needs to.
    bool WaitUntilIdle(std::chrono::milliseconds timeout) const;

    // The first executable file called `name` in the colon-separated folder list `searchPath`
    // (PATH's format; empty entries are skipped).
    static std::optional<std::filesystem::path> FindOnPath(std::string_view name,
                                                           std::string_view searchPath);
    // The PATH environment variable, or empty.
    static std::string EnvironmentPath();

  private:
    struct Children;
    std::shared_ptr<Children> children;
};

}  // namespace engine
