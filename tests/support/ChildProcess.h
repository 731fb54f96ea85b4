#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace KvTest {

// A program the test starts and owns: it can read the program's standard output and
// wait for its end with a time limit. A program still running when the object goes
// is ended (SIGTERM, then SIGKILL) and reaped, and one whose test process dies first
// is killed with it, so no test leaves one behind.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0], searched in PATH when it holds no slash, with this process's
    // environment. With `captureOutput` its standard output comes to ReadLine and
    // ReadAll; with `quiet` its standard error is dropped.
    bool Start(const std::vector<std::string>& argv, bool captureOutput, bool quiet);

    // The next line of output without its line end; empty at the end of the output
    // or when none came within the time.
    std::string ReadLine(int timeoutMs);

    // Everything up to the end of the output, or what came within the time.
    std::string ReadAll(int timeoutMs);

    // True once the program ended within the time, with its waitpid status.
    bool WaitForExit(int timeoutMs, int& status);

    bool Running();
    // The program's process id, for signals the test sends it; -1 before Start.
    pid_t Pid() const { return pid_; }

private:
    // Appends to buffer_ what arrives before the deadline; false at the end of output.
    bool ReadMore(long long deadlineMs);
    // Reaps the program once it has ended; true from then on (and without a program).
    bool Ended();

    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    int output_ = -1;
    std::string buffer_;
};

// The full path of a program in PATH, or empty.
std::string FindProgram(const std::string& name);

// Runs a program to its end (at most 5 minutes) and answers its standard output; false
// when it could not start, did not end in time or did not exit with 0.
bool RunProgram(const std::vector<std::string>& argv, std::string& output);

}  // namespace KvTest
