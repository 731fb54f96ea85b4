#pragma once

// What the mode handlers (the option flag, the mode flags, the galaxy header, the
// switch to movement over TCP) ask of the client object: its server-kept switches and
// whether the account is staff, which the character and galaxy handlers and the
// galaxy settings' access level ask too. The client installs it for its life. With
// none installed `IsStaffAccount` answers false and every other call is logged as not
// handled.
class ClientModes {
public:
    // The server-kept option of the client options.
    virtual void SetServerOption(bool on) = 0;
    // A staff account (decided by the account name, the server checks what it may do).
    virtual bool IsStaffAccount() const = 0;
    virtual void SetStaffMode(bool on) = 0;
    // The second option of the mode flags.
    virtual void SetSecondModeOption(bool on) = 0;
    // The two client flags of the galaxy header.
    virtual void SetGalaxyFlags(bool flag, bool option) = 0;
    // Movement reports go by TCP for the rest of the run.
    virtual void UseTcpMovement() = 0;

protected:
    ~ClientModes() = default;
};
