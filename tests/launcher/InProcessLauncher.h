#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/launcher/InstallationFixture.h"

namespace KvTest {

// Runs the whole launcher in this process as if started from the installation's
// folder (which it makes the current one), then goes back to the folder it was in.
// The port comes from the installation's "client.cfg". Answers the exit code.
int RunLauncherIn(const Installation& installation, int64_t connectSeconds = 30, int64_t silenceSeconds = 60);

// The launcher's work files and journal below a folder (names holding ":"), which a
// finished or failed update must not leave behind.
std::vector<std::string> WorkFilesBelow(const std::string& folder);

}  // namespace KvTest
