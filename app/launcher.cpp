#include "launcher/LauncherApp.h"
#include "platform/system/Process.h"
#include "platform/system/System.h"

// The updater the player starts: brings the installation up to date with the login
// server, then starts the client. It reads no arguments.
int main(int, char** argv)
{
    if (!Platform::RequireDisplay("launcher"))
        return 1;
    LauncherApp::Options options;
    options.programPath = Platform::ProgramPath(argv[0]);
    return LauncherApp(options).Run();
}
