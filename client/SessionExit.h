#pragma once

// What the dialogs of a lost or ended session ask of the client object: a log-out that
// the main loop carries out, back to the galaxy list, and with `reconnect` on to the
// same galaxy once the login server answers again. The client object installs it
// through `Brisk::ServiceSlot<SessionExit>`; while none is installed the request is
// logged as not handled and the player stays where they are.
class SessionExit {
public:
    virtual void RequestLogOut(bool reconnect) = 0;

protected:
    ~SessionExit() = default;
};

// Asks the installed client object for the log-out, or logs it as not handled.
void RequestSessionLogOut(bool reconnect);
