#include "tests/support/pty_pair.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace plinkqv::test {

bool WaitForPath(const std::string& path, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (std::filesystem::exists(path)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& log) {
    if (argv.empty()) return;
    // Everything the child needs is made before the fork: after it, the child only calls
    // what is safe in a copy of a threaded process.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const std::string out = log.empty() ? "/dev/null" : log;
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ != 0) return;  // the parent, or no child (-1)
    // Ended with the test, however the test ends: a crash, an abort or a kill by ctest never
    // runs the destructor. The check after it catches a parent that went before it.
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) ::_exit(127);
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        if (fd > STDERR_FILENO) ::close(fd);
    }
    ::execvp(args[0], args.data());
    ::_exit(127);
}

ChildProcess::~ChildProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

int ChildProcess::Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PtyPair::PtyPair(const std::string& folder)
    : a(folder + "/A"),
      b(folder + "/B"),
      socat_({"socat", "-d", "-d", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b},
             folder + "/socat.log") {
    ready_ = WaitForPath(a, std::chrono::seconds(5)) && WaitForPath(b, std::chrono::seconds(5));
}

}  // namespace plinkqv::test
