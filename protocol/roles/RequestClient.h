#pragma once

#include <cstdint>
#include <string>

// What the request senders keep in, or ask of, the client object. The client
// installs it for its life. With none installed the flags and times are not kept
// (each call is logged as not handled), no other player may be inspected and there
// is no ship name to send.
class RequestClient {
public:
    // Set by a leave request, cleared by the server's location change.
    virtual void SetLeavePending(bool pending) = 0;
    // Millisecond clock of the player's last own fire or hardware command.
    virtual void SetLastFireTime(int64_t tickMs) = 0;
    // Wall time (seconds) of the last cargo action.
    virtual void SetLastCargoActionTime(int64_t unixSeconds) = 0;
    // The time kept by the last call above; 0 before the first. The session's shield
    // furnace note reads it.
    virtual int64_t LastCargoActionTime() const = 0;
    virtual bool CanInspectOtherPlayer(int32_t characterId) const = 0;
    // The name in the player's ship record while an in-space session exists; false
    // without a session.
    virtual bool SessionShipName(std::string& name) const = 0;

protected:
    ~RequestClient() = default;
};
