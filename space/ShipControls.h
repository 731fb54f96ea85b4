#pragma once

#include <cstdint>

// The player ship's control record: movement flags, the use flags of the three
// hardware slots and their memory from the previous step. It is cleared and filled
// from the keys on every pass, and only its movement part decides whether the
// server must hear of a change. Enter Mode survives the clearing: it is switched on
// and off on purpose, never sampled. Nothing here fails.
struct ShipControls {
    static constexpr uint8_t kThrust = 0x01;
    static constexpr uint8_t kReverse = 0x04;
    static constexpr uint8_t kEnterMode = 0x08;
    static constexpr uint8_t kTurbo = 0x10;
    static constexpr uint8_t kTurnRight = 0x40;
    static constexpr uint8_t kTurnLeft = 0x80;
    // The flags a change of which is sent to the server.
    static constexpr uint8_t kMovementFlags = kThrust | kReverse | kEnterMode | kTurbo | kTurnRight | kTurnLeft;
    // What clearing keeps.
    static constexpr uint8_t kKeepMask = kEnterMode;

    ShipControls() { Clear(); }

    // Drops every sampled flag and use flag; the previous-step memory stays.
    void Clear();
    bool DiffersFrom(const ShipControls& other) const;
    bool Has(uint8_t flag) const { return (flags & flag) != 0; }
    // Switches Enter Mode on and stamps the time; nothing when it is on already.
    void SetStampedFlag(int64_t nowMs);

    uint8_t flags = 0;
    uint8_t use1 = 0, use2 = 0, use3 = 0;
    uint8_t previous1 = 0, previous2 = 0, previous3 = 0;
    uint8_t latch1 = 0, latch2 = 0, latch3 = 0;
    int32_t enterModeStamp = 0;
};
