#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>

// What the in-space session asks of the client object that owns it: whether the
// frame rate is too low for optional effects, whether the player is in editor or
// observer mode, the object the player spectates, the window's foreground, the time
// since the galaxy log-in, the time sync datagram, who fires the turrets and the
// server clock's offset. The client installs it for its life. While none is installed
// the frame rate counts as good, the player is neither editor nor observer and
// spectates nothing, the window counts as in the foreground, the log-in as long past,
// the server fires the turrets, and the spectated-object calls, the time sync and the
// clock correction are logged as not handled.
class ArenaClient {
public:
    virtual ~ArenaClient() = default;

    // Below 16 frames per second.
    virtual bool IsFrameRateLow() const = 0;
    virtual bool IsEditorOrObserver() const = 0;
    // Forgets the spectated object when it is the one with this id.
    virtual void ForgetSpectated(int32_t objectId) = 0;
    // Forgets the spectated object, whichever it is.
    virtual void ClearSpectated() = 0;
    // The id of the object the player spectates; 0 or less for none.
    virtual int32_t SpectatedObjectId() const = 0;
    virtual bool IsAppForeground() const = 0;
    virtual double SecondsSinceGalaxyLogin() const = 0;
    // A time sync datagram, when the datagram connection is up.
    virtual void SendTimeSync() = 0;
    // True until the server moves the connection's movement onto the game connection;
    // from then on the turrets fire on this side.
    virtual bool ServerFiresTurrets() const = 0;
    // The server clock's offset against the millisecond clock, in milliseconds.
    virtual int64_t ServerClockOffset() const = 0;
    virtual void SetServerClockOffset(int64_t offset) = 0;
};
