#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>

// What the in-space session asks of the client object that owns it: whether the
// frame rate is too low for optional effects, whether the player is in editor or
// observer mode, the object the player spectates, the window's foreground, the time
// since the galaxy log-in, the time sync datagram, who fires the turrets, the
// server clock's offset, the new player's tips, the frame-rate average, the staff
// account and the timer that keeps an object request from going twice. The client
// installs it for its life. While none is installed the frame rate counts as good
// (60 a second, not high), the player is neither editor nor observer, new nor staff,
// and spectates nothing, the window counts as in the foreground, the log-in as long
// past, the server fires the turrets, no request timer runs, and the spectated-object
// calls, the time sync, the clock correction and the request timer's stamp are
// logged as not handled; a connected link counts as live.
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
    // The program first ran less than a day ago: the session shows the tips.
    virtual bool IsNewPlayer() const = 0;
    // The frame rate averaged over the last minute, and whether both it and the last
    // second's rate are above 50.
    virtual float AveragedFrameRate() const = 0;
    virtual bool IsFrameRateHigh() const = 0;
    virtual bool IsStaffAccount() const = 0;
    // The request timer: a value other than 0 is stamped with the wall clock, 0 clears
    // it; active while a value is kept that was set less than 2 s ago.
    virtual void SetStateTimer(int32_t value) = 0;
    virtual bool IsStateTimerActive() const = 0;
    // Milliseconds since the game connection and the datagram connection last brought
    // a message; kNeverReceived for one that is not there.
    static constexpr int64_t kNeverReceived = INT64_MAX / 2;
    virtual int64_t MsSinceGameMessage() const = 0;
    virtual int64_t MsSinceDatagram() const = 0;
};
