/*
 * Two helpers let tests run the launcher inside their own process and then look for work files it
 * left behind.
 */
#include "tests/launcher/InProcessLauncher.h"

#include "launcher/LauncherApp.h"

#include <filesystem>
#include <unistd.h>

namespace KvTest {

int RunLauncherIn(const Installation& installation, int64_t connectSeconds, int64_t silenceSeconds)
{
    // The run changes the current folder of the whole test process, so relative paths in later
    // tests depend on putting it back.
    std::string previous = std::filesystem::current_path().string();
    LauncherApp::Options options;
    options.programPath = installation / "launcher";
    options.port = 1;  // "client.cfg" names the port
    options.connectSeconds = connectSeconds;
    options.silenceSeconds = silenceSeconds;
    int exitCode = LauncherApp(options).Run();
    std::filesystem::current_path(previous);
    return exitCode;
}

std::vector<std::string> WorkFilesBelow(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Only the last part of each path is tested, so a ":" in a parent folder's name does not
        // count.
        if (entry.path().filename().string().find(':') != std::string::npos)
            found.push_back(entry.path().string());
    }
    return found;
}

}  // namespace KvTest
