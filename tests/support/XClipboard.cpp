/*
 * Runs xclip as a separate process and keeps SDL's event loop turning until it exits.
 */
#include "tests/support/XClipboard.h"

#include "tests/support/ChildProcess.h"

#include <SDL.h>
#include <chrono>
#include <sys/wait.h>

namespace KvTest {

bool ReadXClipboard(std::string& text)
{
    ChildProcess process;
    if (!process.Start({"xclip", "-selection", "clipboard", "-o"}, true, true))
        return false;
    int status = 0;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20); std::chrono::steady_clock::now() < deadline;) {
        // When this process owns the selection, xclip gets its text only while SDL handles events,
        // so a single long wait would stall both.
        SDL_PumpEvents();
        if (process.WaitForExit(20, status)) {
            text = process.ReadAll(1000);
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    return false;
}

}  // namespace KvTest
