#pragma once

#include <cstdint>
#include <string>

// What the session handlers change in the in-space session and its status bar and
// who-is-online list. The session installs it for its life; with none installed
// there is no session, and the calls are logged as not handled.
class SessionState {
public:
    // The value of message 5.
    virtual void SetServerValue(uint32_t value) = 0;
    virtual void ShowStatusText(const std::string& text) = 0;
    // A mode indicator of the status bar, on with its text or off.
    virtual void SetModeIndicator(int indicator, bool on, const std::string& text) = 0;
    virtual void TellWhoIsOnline(uint32_t objectId, uint32_t mode) = 0;
    virtual void ShowJoinGamePrompt() = 0;
    virtual void SetSpectateMode(bool on) = 0;
    // The ship's energy drops to 0 while the server times the client.
    virtual void ClearEnergy() = 0;

protected:
    ~SessionState() = default;
};
