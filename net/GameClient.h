#pragma once

#include "engine/core/ServiceSlot.h"
#include "net/SessionKeys.h"

#include <cstdint>

class InSpaceSession;

// The client object as the game connection sees it. The client implements it and
// installs itself in its ServiceSlot for its whole life; packets read its session
// keys while they are built, the game connection and the datagram socket report to
// it. Without a registered client there is no session: nothing is masked or
// scrambled and a lost connection only marks itself closed.
class GameClient {
public:
    virtual SessionKeys& GetSessionKeys() = 0;
    // The in-space session, or null while the player is not in the game world.
    virtual InSpaceSession* GetInSpaceSession() = 0;
    // Tells the galaxy list, when it was connecting, that the connection failed.
    virtual void ShowConnectionFailed() = 0;
    // Clears both scrambling flags and destroys the game connection object.
    virtual void DropGameConnection() = 0;
    // A measured round trip (seconds) with the server's value sent beside it.
    virtual void AddPingSample(double seconds, uint32_t serverValue) = 0;

protected:
    ~GameClient() = default;
};
