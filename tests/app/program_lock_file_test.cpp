/*
 * Exercises the lock that keeps a program file to one holder, visible as a file named after the
 * program plus ".temp". LockProgramFile takes a pending lock, which AdoptPendingLock makes current
 * and ReleasePendingLock drops, while LockCommandLineFile gives a current lock at once. Second
 * objects and a forked child play the rival holders.
 */
#include "app/program_lock_file.h"

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

namespace fs = std::filesystem;

TEST(ProgramLockFile, SecondHolderFailsUntilTheFirstUnlocks) {
    test::ScratchFolder folder;
    std::string program = folder.File("plant.q64");
    ProgramLockFile first, second;
    ASSERT_TRUE(first.LockProgramFile(program));
    first.AdoptPendingLock();
    EXPECT_TRUE(fs::exists(program + ".temp"));
    EXPECT_FALSE(second.LockProgramFile(program));
    EXPECT_FALSE(second.LockCommandLineFile(program));
    EXPECT_FALSE(first.LockProgramFile(program));  // re-locking the current file fails too

    second.UnlockProgramFile(program);  // not held by it: nothing happens
    EXPECT_TRUE(fs::exists(program + ".temp"));
    EXPECT_FALSE(second.LockProgramFile(program));

    first.UnlockProgramFile(program);
    EXPECT_FALSE(fs::exists(program + ".temp"));
    EXPECT_TRUE(second.LockProgramFile(program));
}

TEST(ProgramLockFile, LocksHoldAgainstAnotherProcess) {
    test::ScratchFolder folder;
    std::string program = folder.File("plant.q64");
    ProgramLockFile mine;
    ASSERT_TRUE(mine.LockCommandLineFile(program));
    auto other_process_can_lock = [&] {
        // The child leaves through _exit, so the destructors of the folder and lock objects it
        // inherited do not run there and cannot disturb the parent's.
        pid_t child = ::fork();
        if (child == 0) {
            ProgramLockFile theirs;
            ::_exit(theirs.LockProgramFile(program) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit status 0 means the child got the lock; a child that crashed counts as refused.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(other_process_can_lock());
    mine.UnlockProgramFile(program);
    EXPECT_TRUE(other_process_can_lock());
}

TEST(ProgramLockFile, PendingLockIsReleasedOrAdopted) {
    test::ScratchFolder folder;
    ProgramLockFile locks;
    EXPECT_FALSE(locks.LockProgramFile(""));
    ASSERT_TRUE(locks.LockCommandLineFile(folder.File("a.q64")));
    // Two locks are now held at once, a.q64 as current and b.q64 as pending; releasing the pending
    // one must leave the first alone.
    ASSERT_TRUE(locks.LockProgramFile(folder.File("b.q64")));
    locks.ReleasePendingLock();
    EXPECT_FALSE(fs::exists(folder.File("b.q64.temp")));
    EXPECT_TRUE(locks.HoldsCurrent(folder.File("a.q64")));

    ASSERT_TRUE(locks.LockProgramFile(folder.File("b.q64")));
    locks.AdoptPendingLock();  // the old current lock goes with its file
    EXPECT_FALSE(fs::exists(folder.File("a.q64.temp")));
    EXPECT_TRUE(locks.HoldsCurrent(folder.File("b.q64")));
}

TEST(ProgramLockFile, FolderThatDoesNotExistCannotBeLocked) {
    ProgramLockFile locks;
    EXPECT_FALSE(locks.LockCommandLineFile("/no/such/folder/plant.q64"));
}

}  // namespace
}  // namespace plinkqv
