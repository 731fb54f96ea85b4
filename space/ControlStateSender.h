#pragma once

struct MovementReport;

// Where the in-space session sends the player's control state: the client sends it
// as a movement datagram while movement goes by datagram, else as the ship-state
// request, and fills in the player's current location. While none is installed the
// state is not sent and the call is logged as not handled; the session's send budget
// is spent all the same, as with a connection that drops the message.
class ControlStateSender {
public:
    virtual ~ControlStateSender() = default;

    virtual void SendControlState(MovementReport& report) = 0;
};
