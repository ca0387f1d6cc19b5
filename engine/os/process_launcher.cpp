#include "engine/os/process_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/log/log.h"

extern char** environ;

namespace engine {

// Shared with the reaper threads, which may outlive the launcher.
struct ProcessLauncher::Children {
    mutable std::mutex mutex;
    mutable std::condition_variable idle;
    int running = 0;
};

ProcessLauncher::ProcessLauncher() : children(std::make_shared<Children>()) {}

ProcessLauncher::~ProcessLauncher() = default;

namespace {

void Reap(pid_t pid, std::string program, ProcessOutcome& outcome) {
    int status = 0;
    pid_t done;
    do {
        done = waitpid(pid, &status, 0);
    } while (done == -1 && errno == EINTR);
    ProcessOutcome::State state = ProcessOutcome::State::Failed;
    if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        log::Warning(program + " exited with status " + std::to_string(WEXITSTATUS(status)));
    } else if (done == pid && WIFSIGNALED(status)) {
        log::Warning(program + " ended by signal " + std::to_string(WTERMSIG(status)));
    } else if (done == pid) {
        state = ProcessOutcome::State::Succeeded;
    }
    outcome.state = state;
}

}  // namespace

bool ProcessLauncher::TryLaunch(const std::string& program, const std::string& argument) {
    return Launch(program, argument) != nullptr;
}

std::shared_ptr<const ProcessOutcome> ProcessLauncher::Launch(const std::string& program,
                                                              const std::string& argument) {
    if (program.empty()) {
        log::Error("ProcessLauncher: no program to start for " + argument);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child must not read the terminal the app was started from.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
#ifdef POSIX_SPAWN_SETSID
    // Its own session: closing the app's terminal does not take the opened program with it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
#endif

    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()),
                            nullptr};
    pid_t pid = 0;
    // The count goes up before the child exists so that WaitUntilIdle never misses it.
    {
        std::lock_guard lock(children->mutex);
        ++children->running;
    }
    // glibc reports a failed exec here (ENOENT for a missing program), not from the child.
    const int failed =
        posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);

    const auto finished = [shared = children] {
        std::lock_guard lock(shared->mutex);
        --shared->running;
        shared->idle.notify_all();
    };
    if (failed != 0) {
        log::Error("could not start " + program + ": " + std::strerror(failed));
        finished();
        return nullptr;
    }
    auto outcome = std::make_shared<ProcessOutcome>();
    try {
        std::thread([pid, program, finished, outcome] {
            Reap(pid, program, *outcome);
            finished();
        }).detach();
    } catch (const std::system_error& error) {
        // Without a reaper the child stays a zombie until the app ends; it did start, though.
        log::Error("could not watch " + program + ": " + error.what());
        finished();
    }
    return outcome;
}

bool ProcessLauncher::WaitUntilIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(children->mutex);
    return children->idle.wait_for(lock, timeout, [this] { return children->running == 0; });
}

std::optional<std::filesystem::path> ProcessLauncher::FindOnPath(std::string_view name,
                                                                 std::string_view searchPath) {
    if (name.empty())
        return std::nullopt;
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos)
            end = searchPath.size();
        const std::string_view folder = searchPath.substr(start, end - start);
        if (!folder.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            struct stat info {};
            if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::string ProcessLauncher::EnvironmentPath() {
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

}  // namespace engine
