#include "app/program_lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plinkqv {

ProgramLockFile::~ProgramLockFile() {
    Release(pending_);
    Release(current_);
}

bool ProgramLockFile::Take(const std::string& path, Held& into) {
    if (path.empty()) return false;
    std::string lock_path = LockPathOf(path);
    // A holder that releases deletes the file; a lock won on a file that was deleted meanwhile
    // protects nothing, so try again on the new file.
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        struct stat opened {
        }, named{};
        if (::fstat(fd, &opened) == 0 && ::stat(lock_path.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            into.fd = fd;
            into.program = path;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void ProgramLockFile::Release(Held& held) {
    if (held.fd < 0) return;
    // Delete while still holding the lock, so nobody can lock the old file after it goes.
    ::unlink(LockPathOf(held.program).c_str());
    ::close(held.fd);
    held = {};
}

bool ProgramLockFile::LockProgramFile(const std::string& path) {
    Held taken;
    if (!Take(path, taken)) return false;
    Release(pending_);
    pending_ = taken;
    return true;
}

bool ProgramLockFile::LockCommandLineFile(const std::string& path) {
    Held taken;
    if (!Take(path, taken)) return false;
    Release(current_);
    current_ = taken;
    return true;
}

void ProgramLockFile::AdoptPendingLock() {
    if (pending_.fd < 0) return;
    // Both cannot name one file: the pending lock could not have been taken.
    Release(current_);
    current_ = pending_;
    pending_ = {};
}

void ProgramLockFile::ReleasePendingLock() { Release(pending_); }

void ProgramLockFile::UnlockProgramFile(const std::string& path) {
    if (path.empty() || !HoldsCurrent(path)) return;
    Release(current_);
}

}  // namespace plinkqv
