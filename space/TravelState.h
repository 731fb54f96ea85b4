#pragma once

#include <cstdint>

// The phases of the player's warps and of leaving a port, as the session keeps them
// and the server's notices set them by number. A number outside 0 to 6 is none of
// them: every question below answers false for it.
enum class TravelState : int32_t {
    // Flying, or sitting, where the ship is.
    Normal = 0,
    // The two phases of the drive spinning up before the jump (sounds 34 and 33).
    WarpCharging = 1,
    WarpCharged = 2,
    // The ship streaks out of the system, then arrives.
    WarpStart = 3,
    WarpArrival = 4,
    // A jump to a random system.
    Jump = 5,
    // A port or star dock was just left.
    LeavingPort = 6,
};

constexpr int32_t NumberOf(TravelState state)
{
    return static_cast<int32_t>(state);
}

// The warp drive is engaged (sent as the control bit 0x02).
constexpr bool IsWarpEngaged(TravelState state)
{
    return state == TravelState::WarpCharging || state == TravelState::WarpCharged || state == TravelState::WarpStart
        || state == TravelState::Jump;
}

// Between systems: the star field's shift is halved.
constexpr bool IsInWarp(TravelState state)
{
    return state == TravelState::WarpStart || state == TravelState::WarpArrival || state == TravelState::Jump;
}

// A screen the player closes now is closed when the transition ends.
constexpr bool IsInTransition(TravelState state)
{
    return state == TravelState::WarpStart || state == TravelState::WarpArrival || state == TravelState::LeavingPort;
}
