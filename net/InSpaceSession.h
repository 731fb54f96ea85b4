#pragma once

#include <string>

class PacketReader;

// What the socket layer asks of the in-space session while the player is in the
// game world. The session implements it; the client answers it through
// GameClient::GetInSpaceSession, null while there is no session.
class InSpaceSession {
public:
    // A line in the session's status bar, shown for the given number of seconds.
    virtual void ShowStatusText(const std::string& text, double seconds) = 0;
    // The dialog that offers to reconnect after the game connection was lost.
    virtual void ShowReconnectDialog() = 0;
    // Datagram kinds 1 (turret aim) and 2 (movement state): the session reads the
    // fields after the kind byte itself.
    virtual void HandleTurretAim(PacketReader& datagram) = 0;
    virtual void HandleMovementDatagram(PacketReader& datagram) = 0;

protected:
    ~InSpaceSession() = default;
};
