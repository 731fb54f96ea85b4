/*
 * Answers a help request first, then checks for a display, and only then hands control to
 * RunClientProgram, whose result becomes the exit code.
 */
#include "platform/system/System.h"
#include "shell/startup/ClientProgram.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: KVClient [--help]\n"
    "\n"
    "The game client. It works in its own folder, which must be writable: it reads its\n"
    "settings from client.cfg there (LoginServer, LoginPort, Fullscreen, WindowX,\n"
    "WindowY, screenwidth, screenheight, ShowIntro, logging) and the game's data from\n"
    "the data folder beside it, and writes its settings and debug.log back there.\n"
    "It is normally started by the launcher, which brings the installation up to\n"
    "date first. It needs a display (DISPLAY or WAYLAND_DISPLAY); SDL_VIDEODRIVER=dummy\n"
    "runs it without a window. Only one copy runs at a time.\n"
    "\n"
    "Other arguments are ignored (the launcher passes -cook, which this client does not\n"
    "act on).\n"
    "\n"
    "  --help, -h   print this text and exit\n";

}  // namespace

int main(int argc, char** argv)
{
    // Runs before the display check so that help prints without a display; every position counts,
    // so "-cook -h" still prints it.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (!Platform::RequireDisplay("KVClient"))
        return 1;
    // argv[0] is null when the process is started with an empty argument list (argc 0), hence the
    // fixed name.
    return RunClientProgram(argv[0] ? argv[0] : "KVClient");
}
