#pragma once

#include <cstdint>
#include <string>

#include "launcher/LauncherSettings.h"

// The launcher program from start to end: it works in its own folder, finishes an
// update that an earlier run left cut short (UpdateCommit), reads the installed
// version and the login server's host ("LoginServer" of "client.cfg"),
// connects (giving up after 30 seconds), shows the update dialog while the update
// dialogue runs, and at the end starts the client "KVClient" from its folder, with
// no arguments, only when the server declared the installed version current.
//
// The dialogue never waits for ever: a connection the server closes (or that fails)
// before the dialogue ended shows the connection-lost text, and a server that sends
// nothing for the silence time is given up with a text that says so; both start
// nothing.
//
// Answers the exit code: 0, or 1 when the login server could not be reached or the
// client could not be started.
class LauncherApp {
public:
    struct Options {
        // The launcher's own program file; its folder becomes the current folder.
        std::string programPath;
        // The login server's port when "client.cfg" names no "LoginPort".
        uint16_t port = LauncherSettings::kLoginPort;
        // How long to keep trying to connect.
        int64_t connectSeconds = LauncherSettings::kConnectSeconds;
        // How long the server may stay silent in the dialogue.
        int64_t silenceSeconds = LauncherSettings::kSilenceSeconds;
    };

    explicit LauncherApp(Options options) : options_(std::move(options)) {}

    int Run();

private:
    Options options_;
};
