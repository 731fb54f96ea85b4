#pragma once

#include <cstdint>
#include <string>

class LauncherContext;

// The folder of the game's data, as the game writes paths.
std::string DataFolderPrefix();

// After an update has counted the version up: at the one version that introduced
// the packed sprite file, and only while that file is missing, runs the client in the
// launcher's folder with "-cook" to build it and waits for it. The file must then
// exist and its Adler-32 (started from 0) must equal `expectedChecksum`; otherwise
// "version.dat" is removed (the installation counts as broken), the failure is shown,
// the client's start forbidden and the quit message posted.
void PostUpdateCheck(LauncherContext& context, const std::string& launcherFolder, uint32_t expectedChecksum);
