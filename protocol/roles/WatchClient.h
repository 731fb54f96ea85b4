#pragma once

#include <cstdint>

// What the spectating handlers (the mode message and the join-game prompt) ask of the
// client object: whom the player watches and whether the player is a spectator. The
// client installs it for its life. With none installed `SoccerBallId` answers 0 and
// every other call is logged as not handled.
class WatchClient {
public:
    // The id the client gives the soccer ball.
    virtual uint32_t SoccerBallId() const = 0;
    virtual void SetSpectated(uint32_t objectId, uint32_t value) = 0;
    virtual void ClearSpectated() = 0;
    // The spectator flag; the client passes it on to its session's spectate mode.
    virtual void SetSpectator(bool on) = 0;

protected:
    ~WatchClient() = default;
};
