#include "launcher/LauncherApp.h"
#include "platform/System.h"

#include <climits>
#include <string>
#include <unistd.h>

// The updater the player starts: brings the installation up to date with the login
// server, then starts the client. It reads no arguments.
int main(int, char** argv)
{
    if (!Platform::RequireDisplay("launcher"))
        return 1;
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    LauncherApp::Options options;
    options.programPath = length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string(argv[0]);
    return LauncherApp(options).Run();
}
