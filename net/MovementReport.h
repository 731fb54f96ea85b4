#pragma once

#include <cstdint>

// The player's control state as the in-space session reports it to the server,
// over TCP (request type 81) while movement goes by TCP, or else as a movement
// datagram. The server unmasks the four floats and the state byte with the shared
// constants of RequestCoding.
struct MovementReport {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    // The ship's heading as a byte (0 to 127).
    uint8_t heading = 0;
    uint8_t controlBits = 0;
    uint8_t stateBits = 0;
    // While the player is travelling or has no ship: the position is not reported,
    // and x travels as the no-position marker instead.
    bool notSettled = false;
    uint32_t location = 0;
};
