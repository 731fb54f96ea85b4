#pragma once

#include "net/ReceiveRing.h"

#include <cstddef>

// The points where the launcher's use of the socket library differs from the game
// client's. Every framed connection takes one of these when it is made.
struct PacketSocketOptions {
    // Capacity of the receive ring: 16 MB for the client, 256 KB for the launcher.
    size_t ringCapacity = ReceiveRing::kClientCapacity;
    // Whether the unsent rest of a message waits in the send queue. Without the
    // queue a send that the socket does not take whole fails the connection.
    bool queueSends = true;
    // Whether host names are looked up on a worker thread while Connect answers
    // pending (client), or at once in the calling thread (launcher).
    bool resolveInBackground = true;
    // Whether a failed or closed receive is written to "socket.log" (launcher).
    bool logReceiveErrors = false;

    static PacketSocketOptions Client() { return {}; }
    static PacketSocketOptions Launcher()
    {
        PacketSocketOptions options;
        options.ringCapacity = ReceiveRing::kLauncherCapacity;
        options.queueSends = false;
        options.resolveInBackground = false;
        options.logReceiveErrors = true;
        return options;
    }
};
