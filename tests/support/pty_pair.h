#pragma once
// Serial lines for tests: a socat pair of pseudo-terminals, and child processes (socat, the
// fake device, mbpoll) that end with their owner.
#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace plinkqv::test {

// Waits, polling, until `path` exists; false when it has not appeared within `limit`.
bool WaitForPath(const std::string& path, std::chrono::milliseconds limit);

// A program started with its arguments; ended (SIGTERM) and reaped when the object goes. It also
// gets SIGTERM when the thread that started it ends, so that a test that crashes or is killed
// leaves no process behind: start children from the test's main thread.
class ChildProcess {
public:
    // Starts argv[0] (looked up on PATH) with its output to `log` (appended), or to /dev/null.
    // A program that cannot be started exits with 127.
    explicit ChildProcess(const std::vector<std::string>& argv, const std::string& log = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits for the process to end by itself and gives its exit status (-1 on a signal).
    int Wait();

private:
    pid_t pid_ = -1;
};

// `socat -d -d pty,raw,echo=0,link=A pty,raw,echo=0,link=B` in `folder`: a and b are the two ends.
class PtyPair {
public:
    explicit PtyPair(const std::string& folder);
    bool Ready() const { return ready_; }

    std::string a;
    std::string b;

private:
    ChildProcess socat_;
    bool ready_ = false;
};

}  // namespace plinkqv::test
