/*
 * Checks that a data folder's lock has one holder at a time, whether the rival sits in the same
 * process or in a forked one, and that it frees once the holder lets go or dies. An attempt ends
 * with a lock, with a held-elsewhere flag or with an error text, and the tests tell these outcomes
 * apart.
 */
#include "engine/storage/instance_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/engine/storage/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

TEST(InstanceLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    TempFolder folder;
    const auto data = folder / "data";  // made by the first attempt
    InstanceLock::Attempt first = InstanceLock::TryAcquire(data);
    ASSERT_TRUE(first.lock) << first.error;

    InstanceLock::Attempt second = InstanceLock::TryAcquire(data);
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.heldElsewhere);
    EXPECT_TRUE(second.error.empty());

    first.lock.reset();
    EXPECT_TRUE(InstanceLock::TryAcquire(data).lock) << "a released lock is free again";
}

TEST(InstanceLockTest, ALiveProcessBlocksAndAKilledOneDoesNot) {
    TempFolder folder;
    const auto data = folder / "data";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        InstanceLock::Attempt held = InstanceLock::TryAcquire(data);
        const char byte = held.lock ? '1' : '0';
        (void)!::write(ready[1], &byte, 1);
        ::pause();  // until killed, holding the lock
        std::_Exit(0);
    }
    // The read blocks until the child has made its attempt, so the parent cannot get to the lock
    // first.
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(byte, '1');
    EXPECT_TRUE(InstanceLock::TryAcquire(data).heldElsewhere);

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // The child has been reaped by now, so this attempt does not race with its death.
    InstanceLock::Attempt after = InstanceLock::TryAcquire(data);
    EXPECT_TRUE(after.lock) << "the lock file a killed process left does not block: "
                            << after.error;
}

TEST(InstanceLockTest, AFolderThatCannotBeMadeIsAnErrorNotAnotherInstance) {
    TempFolder folder;
    // A plain file stands where the path needs a folder, which stops even root.
    folder.Write("file", "in the way");
    InstanceLock::Attempt attempt = InstanceLock::TryAcquire(folder / "file" / "data");
    EXPECT_FALSE(attempt.lock);
    EXPECT_FALSE(attempt.heldElsewhere);
    EXPECT_FALSE(attempt.error.empty());
}

}  // namespace
}  // namespace engine
