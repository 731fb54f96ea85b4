/*
 * Runs a program with fork and execv, reads its output through a pipe and reaps it. Start sets
 * pid_ and output_; ReadLine and ReadAll share buffer_, which ReadMore fills, so what one leaves
 * behind the other returns. Ended polls for the exit and stores the status, and Running and
 * WaitForExit build on it. Time limits are deadlines on the steady clock, so setting the system
 * time does not stretch them.
 */
#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace KvTest {
namespace {

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ChildProcess::~ChildProcess()
{
    if (output_ >= 0)
        ::close(output_);
    // Also keeps kill from being called with pid_ still -1, which would signal every process this
    // one may signal.
    if (!Running())
        return;
    ::kill(pid_, SIGTERM);
    int status;
    if (!WaitForExit(5000, status)) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
    }
}

bool ChildProcess::Ended()
{
    // A reaped program must not be waited for again: waitpid would fail and replace the stored
    // status with -1.
    if (pid_ <= 0 || ended_)
        return true;
    pid_t done = ::waitpid(pid_, &status_, WNOHANG);
    if (done < 0 && errno != EINTR)
        status_ = -1;  // lost track of it: never reported as a clean exit
    ended_ = done == pid_ || status_ == -1;
    return ended_;
}

bool ChildProcess::Start(const std::vector<std::string>& argv, bool captureOutput, bool quiet)
{
    std::string program = argv.at(0).find('/') == std::string::npos ? FindProgram(argv[0]) : argv[0];
    if (program.empty())
        return false;
    // Built before the fork, because allocating memory is not safe in the child.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // dup2 clears close-on-exec on the copy, so the program keeps the pipe only as its standard
    // output.
    int pipeFds[2] = {-1, -1};
    if (captureOutput && ::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here on. The program dies with the test,
        // even when the test process is killed, so no server outlives it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before prctl took effect sends no signal any more; the changed parent
        // id shows it.
        if (::getppid() != parent)
            ::_exit(127);
        if (captureOutput)
            ::dup2(pipeFds[1], STDOUT_FILENO);
        if (quiet) {
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDERR_FILENO);
        }
        ::execv(program.c_str(), args.data());
        ::_exit(127);
    }
    // While this process held a write end, read would never report the end of the output.
    if (captureOutput) {
        ::close(pipeFds[1]);
        output_ = pipeFds[0];
    }
    if (pid < 0)
        return false;
    pid_ = pid;
    return true;
}

bool ChildProcess::ReadMore(long long deadlineMs)
{
    if (output_ < 0)
        return false;
    long long left = deadlineMs - NowMs();
    // Running out of time answers true, as false is kept for the end of output or a failed read;
    // the callers check the deadline themselves.
    if (left <= 0)
        return true;
    pollfd fd{output_, POLLIN, 0};
    int ready = ::poll(&fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR)
        return true;
    if (ready <= 0)
        return true;
    char chunk[4096];
    ssize_t got = ::read(output_, chunk, sizeof chunk);
    if (got <= 0)
        return false;
    buffer_.append(chunk, static_cast<size_t>(got));
    return true;
}

std::string ChildProcess::ReadLine(int timeoutMs)
{
    long long deadline = NowMs() + timeoutMs;
    size_t end;
    while ((end = buffer_.find('\n')) == std::string::npos && NowMs() < deadline) {
        if (!ReadMore(deadline))
            break;
    }
    // An unfinished line stays in buffer_: of "ab\ncd" the first call returns ab, the next returns
    // nothing once the output has ended, and ReadAll still gets cd.
    if (end == std::string::npos)
        return {};
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    return line;
}

std::string ChildProcess::ReadAll(int timeoutMs)
{
    long long deadline = NowMs() + timeoutMs;
    while (NowMs() < deadline && ReadMore(deadline)) {
    }
    return std::exchange(buffer_, {});
}

bool ChildProcess::WaitForExit(int timeoutMs, int& status)
{
    long long deadline = NowMs() + timeoutMs;
    while (!Ended()) {
        if (NowMs() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    status = status_;
    return pid_ > 0;
}

bool ChildProcess::Running()
{
    return !Ended();
}

std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool RunProgram(const std::vector<std::string>& argv, std::string& output)
{
    // Only a guard against a program that hangs: under the sanitizers on a busy
    // two-core machine the sample-data writer alone can take half a minute.
    constexpr int kLimitMs = 300000;
    ChildProcess child;
    if (!child.Start(argv, true, true))
        return false;
    // Reading comes before waiting, because a program that fills the pipe blocks until someone
    // reads and would not exit.
    output = child.ReadAll(kLimitMs);
    int status;
    return child.WaitForExit(kLimitMs, status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace KvTest
