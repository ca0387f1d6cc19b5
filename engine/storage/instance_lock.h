// InstanceLock: an advisory lock on a folder, held by one process at a time through a lock file
// in it. The kernel lets go of the lock when its process ends by any road (a crash or kill -9
// included), so a lock left by a dead process never blocks. Any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class InstanceLock {
  public:
    // The lock file's name inside the folder.
    static constexpr const char* kFileName = ".instance.lock";

    // The outcome of TryAcquire: `lock` when taken; otherwise `heldElsewhere` (another process
    // holds it) or `error` (the folder or the lock file could not be made or locked).
    struct Attempt {
        std::unique_ptr<InstanceLock> lock;
        bool heldElsewhere = false;
        std::string error;
    };

    // Creates `folder` when it is missing, then takes the lock without waiting.
    static Attempt TryAcquire(const std::filesystem::path& folder);

    // Lets go of the lock.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

  private:
    explicit InstanceLock(int descriptor) : fd(descriptor) {}
    int fd;
};

}  // namespace engine
