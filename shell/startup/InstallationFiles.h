#pragma once

#include <string>

// The clean-ups the client does in its installation folder at start and at exit.
// None of them reports a failure: a file that cannot be removed or replaced is left
// as it is and the program goes on.
namespace InstallationFiles {

constexpr const char* kDeleteMarker = "delete.me";
// The launcher's file and the new one an update may leave beside it.
constexpr const char* kLauncherName = "launcher";
constexpr const char* kNewLauncherName = "NewLauncher";

// When the marker "delete.me" exists (in any letter case): every "*.dat" file but "version.dat" and
// "options.dat" (letter case ignored everywhere) is removed, then the marker.
// Answers whether the marker was there.
bool ClearCachedDataFiles(const std::string& folder);

// Removes the files matching a wildcard ("*.pat"), matched without regard to case;
// a listing of the folder and one removal per file, no command interpreter.
void RemoveMatching(const std::string& folder, const std::string& pattern);

// When a new launcher waits beside the launcher, a copy of it takes the launcher's
// place in one step, keeping its run permission; the new file stays.
void ReplaceLauncher(const std::string& folder);

// Empties "socket.log" and removes it.
void RemoveSocketLog(const std::string& folder);

}  // namespace InstallationFiles
