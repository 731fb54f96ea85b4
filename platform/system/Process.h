#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

namespace Platform {

// Starts a program with an argument vector, never through a shell, so no character
// of an argument means anything but itself. A program name without "/" is looked up
// in PATH. The new process gets this process's environment and current folder and
// none of its open descriptors beyond standard input, output and error.
//
// False when the program cannot be started; `error` then holds the system's error
// number.
bool StartProcess(const std::string& program, const std::vector<std::string>& arguments, pid_t& pid, int& error);

// Waits for a started process to end: without limit when `timeoutMs` is negative.
// True with its exit code (128 + the signal number when a signal ended it) once it
// has ended; false when it is still running after the time.
bool WaitProcess(pid_t pid, int timeoutMs, int& exitCode);

// Starts a program and waits for its end. The exit code, or -1 when the program
// could not be started (`error` then holds the system's error number).
int RunProcess(const std::string& program, const std::vector<std::string>& arguments, int& error);

// The full path of this program's own file, or `fallback` (the program's argv[0])
// when the system cannot tell.
std::string ProgramPath(const std::string& fallback);

// The system's text for an error number.
std::string ErrorText(int error);

}  // namespace Platform
