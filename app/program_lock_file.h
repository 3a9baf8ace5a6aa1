#pragma once
// Lock files that keep two running copies of the program from opening one program file: for a
// program at P the lock file is P + ".temp", held open with an exclusive advisory lock while P is
// the current program. Locks conflict between instances and within one instance.
#include <string>

namespace plinkqv {

class ProgramLockFile {
public:
    ProgramLockFile() = default;
    ~ProgramLockFile();
    ProgramLockFile(const ProgramLockFile&) = delete;
    ProgramLockFile& operator=(const ProgramLockFile&) = delete;

    static std::string LockPathOf(const std::string& program_path) {
        return program_path + ".temp";
    }

    // Takes the lock of a program file as the pending one. False for an empty
    // path or when the lock is held, by another instance or by this one.
    bool LockProgramFile(const std::string& path);

    // Takes the lock of the command-line file directly as the current one.
    bool LockCommandLineFile(const std::string& path);

    // The pending lock becomes the current one.
    void AdoptPendingLock();

    // Drops the pending lock (a save or open that did not go through).
    void ReleasePendingLock();

    // Releases the current lock and deletes its lock file when it is the lock of `path`; a path
    // whose lock this instance does not hold is left alone.
    void UnlockProgramFile(const std::string& path);

    bool HoldsCurrent(const std::string& path) const {
        return current_.fd >= 0 && current_.program == path;
    }

private:
    struct Held {
        int fd = -1;
        std::string program;
    };
    static bool Take(const std::string& path, Held& into);
    static void Release(Held& held);

    Held current_;  // the lock of the open program's file
    Held pending_;  // the lock taken for a file being opened or saved, until it is adopted
};

}  // namespace plinkqv
