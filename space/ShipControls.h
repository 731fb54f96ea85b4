#pragma once

#include <cstdint>

// The bits of the control byte sent to the server with each ship report.
enum class ControlBit : uint8_t {
    Thrust = 0x01,
    // The player's warp is engaged (travel states 1, 2, 3 and 5).
    WarpEngaged = 0x02,
    Reverse = 0x04,
    EnterMode = 0x08,
    Turbo = 0x10,
    TurnRight = 0x40,
    TurnLeft = 0x80,
};

// The bits of the ship state byte sent beside the control byte.
enum class ShipStateBit : uint8_t {
    EnterMode = 0x04,
};

constexpr uint8_t BitOf(ControlBit bit)
{
    return static_cast<uint8_t>(bit);
}

constexpr uint8_t BitOf(ShipStateBit bit)
{
    return static_cast<uint8_t>(bit);
}

// The player ship's control record: movement flags, the use flags of the three
// hardware slots and their memory from the previous step. It is cleared and filled
// from the keys on every pass, and only its movement part decides whether the
// server must hear of a change. Enter Mode survives the clearing: it is switched on
// and off on purpose, never sampled. Nothing here fails.
struct ShipControls {
    static constexpr uint8_t kThrust = BitOf(ControlBit::Thrust);
    static constexpr uint8_t kReverse = BitOf(ControlBit::Reverse);
    static constexpr uint8_t kEnterMode = BitOf(ControlBit::EnterMode);
    static constexpr uint8_t kTurbo = BitOf(ControlBit::Turbo);
    static constexpr uint8_t kTurnRight = BitOf(ControlBit::TurnRight);
    static constexpr uint8_t kTurnLeft = BitOf(ControlBit::TurnLeft);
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
