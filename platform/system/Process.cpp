/*
 * Starts child processes with posix_spawnp and collects their ends with waitpid. RunProcess chains
 * the two steps: StartProcess yields the pid, WaitProcess blocks on it and turns the raw status
 * into an exit code. A successful wait reaps the child, so its pid must not be waited for again.
 */
#include "platform/system/Process.h"

#include <cerrno>
#include <climits>
#include <chrono>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Platform {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// waitpid that carries on through signals; the answer of the last call.
pid_t WaitFor(pid_t pid, int& status, int options)
{
    pid_t answer;
    do {
        answer = ::waitpid(pid, &status, options);
    } while (answer < 0 && errno == EINTR);
    return answer;
}

}  // namespace

bool StartProcess(const std::string& program, const std::vector<std::string>& arguments, pid_t& pid, int& error)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawnp finds the end of the vector by this null. The other entries point into the
    // caller's strings, which stay unchanged during the call.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The spawn call returns its error number instead of setting errno, so the result itself goes
    // into `error`, 0 on success.
    int result = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    error = result;
    return result == 0;
}

bool WaitProcess(pid_t pid, int timeoutMs, int& exitCode)
{
    int status = 0;
    if (timeoutMs < 0) {
        if (WaitFor(pid, status, 0) != pid)
            return false;
        exitCode = ExitCodeOf(status);
        return true;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // With WNOHANG the answer is 0 while the child still runs, the pid once it has ended and
        // negative on failure. Polling comes before the deadline check, so a timeout of 0 still
        // looks once.
        pid_t answer = WaitFor(pid, status, WNOHANG);
        if (answer == pid) {
            exitCode = ExitCodeOf(status);
            return true;
        }
        if (answer < 0 || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

int RunProcess(const std::string& program, const std::vector<std::string>& arguments, int& error)
{
    pid_t pid = 0;
    if (!StartProcess(program, arguments, pid, error))
        return -1;
    int exitCode = -1;
    // A failed wait gives -1 too, but `error` is then 0 because the start succeeded.
    if (!WaitProcess(pid, -1, exitCode))
        return -1;
    return exitCode;
}

std::string ErrorText(int error)
{
    return std::strerror(error);
}

std::string ProgramPath(const std::string& fallback)
{
    char path[PATH_MAX];
    // readlink adds no terminating null, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : fallback;
}

}  // namespace Platform
