#include "launcher/LauncherApp.h"
#include "platform/Process.h"

// The updater the player starts: brings the installation up to date with the login
// server, then starts the client. It reads no arguments.
int main(int, char** argv)
{
    LauncherApp::Options options;
    options.programPath = Platform::ProgramPath(argv[0]);
    return LauncherApp(options).Run();
}
