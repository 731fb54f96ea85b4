#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A space object the server creates or updates: its kind, id and type, eight values
// (position, velocity and what the kind needs), the age of the message, and the
// list that follows it when the message carries one whole: a deployed defence's
// values, another ship's paint-job list, or the client's list for its own object.
struct SpaceObjectRecord {
    uint16_t kind = 0;
    uint32_t id = 0;
    uint16_t type = 0;
    std::array<uint32_t, 8> values {};
    float lag = 0.0f;
    bool hasList = false;
    std::vector<uint32_t> list;
};

// One object's movement state, by TCP or by datagram.
struct MovementState {
    uint32_t stamp = 0;
    uint32_t location = 0;
    uint32_t objectId = 0;
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint8_t heading = 0;
    uint8_t a = 0;
    uint8_t b = 0;
};

// A turret the server places on a planet's grid, with what all turrets of one
// message share.
struct TurretRecord {
    uint32_t id = 0;
    uint32_t objectType = 0;
    uint32_t ownerValue = 0;
    uint32_t team = 0;
    uint8_t kind = 0;
    uint8_t heading = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::vector<uint32_t> list;
};

// The in-space session's objects as the space messages change them. The session
// installs it for its life; with none installed there is no session, and the
// messages are read and logged as not handled.
class SpaceObjects {
public:
    virtual void CreateOrUpdate(const SpaceObjectRecord& record) = 0;
    // Removes the object, or the fallback object when the first is unknown and the
    // fallback id is positive; the player's own ship goes through the own-ship removal.
    virtual void RemoveObject(uint32_t id, int32_t fallbackId) = 0;
    // Every object of the type (-1: all types), except type 2 when `keep` is set.
    virtual void RemoveObjectsOfType(int32_t type, bool keep) = 0;
    virtual void SetLabel(uint32_t id, const std::string& text) = 0;
    // Moves the object to (x, y) at once, with the jump effect for any object but
    // the player's ship.
    virtual void JumpObject(int32_t id, float x, float y) = 0;
    // The location id the player is in; movement for any other is ignored.
    virtual uint32_t PlayerLocation() const = 0;
    virtual void ApplyMovement(const MovementState& state, float lag) = 0;
    virtual void AddTurret(const TurretRecord& turret) = 0;

protected:
    ~SpaceObjects() = default;
};
