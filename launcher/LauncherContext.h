#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/LauncherUi.h"

// The launcher's run-wide state, shared by the program flow, the update dialogue and
// the update steps: the installed version, whether the client may be started, and
// whether the quit message was posted, with the screen they report to.
//
// Only the server's up-to-date answer allows the client to start; every fatal
// failure shows its message, forbids the start and posts the quit message, which
// ends the dialog loop at its next pass. All names are relative to the launcher's
// folder, the current folder.
class LauncherContext {
public:
    explicit LauncherContext(LauncherUi& ui) : ui_(ui) {}

    LauncherUi& Ui() { return ui_; }

    int32_t InstalledVersion() const { return installedVersion_; }
    void SetInstalledVersion(int32_t version) { installedVersion_ = version; }
    // The version after this one (wrapping at the top of the range).
    int32_t NextVersion() const;
    void CountVersionUp() { installedVersion_ = NextVersion(); }

    bool StartClientAllowed() const { return startClient_; }
    void AllowClientStart() { startClient_ = true; }
    void ForbidClientStart() { startClient_ = false; }

    void PostQuit() { quitPosted_ = true; }
    bool QuitPosted() const { return quitPosted_; }

    // Shows a message box with no owner, forbids the client's start and posts quit.
    void Fail(std::string_view caption, std::string_view text, Platform::MessageBoxIcon icon = Platform::MessageBoxIcon::None);

    // Sets the installed version from "version.dat": its first line's leading decimal
    // number, 0 without one. A missing file, or anything but a regular file of at
    // most 64 KiB, is fatal (the installation is broken) and leaves the version at 0;
    // answers false then.
    bool ReadVersionFile();
    // Writes the installed version as "%d" with no line end, replacing the file in
    // one step (WorkFiles). Failing to write is fatal; answers false then.
    bool WriteVersionFile();

private:
    LauncherUi& ui_;
    int32_t installedVersion_ = 0;
    bool startClient_ = false;
    bool quitPosted_ = false;
};
