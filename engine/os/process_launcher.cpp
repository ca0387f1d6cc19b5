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

// The file that starting `program` would run: `program` itself when it names a path, else the
// first runnable match on PATH (glibc's default list when PATH is unset). Sets `error` to what
// exec would report (ENOENT, EACCES) when there is none. Checked before spawning because a
// spawn under some kernels and emulators (qemu-user) starts a child for a missing program and
// lets it exit 127, so the failure would come too late and look like a program's own.
std::optional<std::string> RunnableFile(const std::string& program, int& error) {
    if (program.find('/') == std::string::npos) {
        const char* path = std::getenv("PATH");
        if (auto found = ProcessLauncher::FindOnPath(program, path ? path : "/bin:/usr/bin")) {
            return found->string();
        }
        error = ENOENT;
        return std::nullopt;
    }
    struct stat info {};
    if (stat(program.c_str(), &info) != 0) {
        error = errno;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode) || access(program.c_str(), X_OK) != 0) {
        error = EACCES;
        return std::nullopt;
    }
    return program;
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
    int notRunnable = 0;
    const std::optional<std::string> file = RunnableFile(program, notRunnable);
    if (!file) {
        log::Error("could not start " + program + ": " + std::strerror(notRunnable));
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
    // glibc reports a failed exec here too, not from the child (a file removed since the check).
    const int failed =
        posix_spawn(&pid, file->c_str(), &actions, &attributes, argv.data(), environ);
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
