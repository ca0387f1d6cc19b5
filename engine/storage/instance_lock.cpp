/*
 * Takes a folder's lock by opening a lock file in it and calling flock on the descriptor. The lock
 * lives exactly as long as that descriptor: TryAcquire hands it to an InstanceLock, whose
 * destructor closes it and so frees the lock.
 */
#include "engine/storage/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/file_ops.h"

namespace engine {

InstanceLock::Attempt InstanceLock::TryAcquire(const std::filesystem::path& folder) {
    Attempt attempt;
    if (const FileResult made = CreateFolder(folder); !made) {
        attempt.error = made.error;
        return attempt;
    }
    // flock ties the lock to this one opening of the file, so a second TryAcquire in the same
    // process also reports `heldElsewhere`. O_CLOEXEC keeps a program started by exec from
    // inheriting the descriptor and holding the lock on.
    const std::filesystem::path file = folder / kFileName;
    // The file only carries the lock: it is never written, and it stays when the lock goes.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        attempt.error = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return attempt;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, because close may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            attempt.heldElsewhere = true;
        } else {
            attempt.error = "cannot lock '" + file.string() + "': " + std::strerror(error);
        }
        return attempt;
    }
    attempt.lock.reset(new InstanceLock(fd));
    return attempt;
}

InstanceLock::~InstanceLock() {
    ::close(fd);
}

}  // namespace engine
