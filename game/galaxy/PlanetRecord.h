#pragma once

#include "net/PacketReader.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// The wire records of a planet or moon, read whole before the planet record takes
// them, so that a short record changes nothing. Each Read answers false (with the
// reader failed) when the record is short or its list is longer than its bytes.

// The body's place, type, size and owner (planet list, planet update message).
struct PlanetRecord {
    bool noData = true;
    uint8_t planetType = 0;
    uint8_t look = 0;
    float size = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    int32_t surfaceValue = 0;
    bool orbitsPlanet = false;
    int32_t objectId = 0;
    // 1 no owner, 2 owner and corporation follow, other values leave the owner.
    uint8_t ownerKind = 0;
    int32_t owner = 0;
    int32_t corporation = 0;

    // The record's bytes after its no-data flag: type, look, size, x, y, surface value,
    // orbit flag, object id and owner kind; owner and corporation follow for kind 2.
    static constexpr size_t FixedBytes = 24;
    static constexpr size_t OwnerBytes = 8;
    static constexpr size_t OwnerKindAt = 23;

    // A whole record is taken in one step, a short one field by field. Inline, as a
    // log-in's planet lists read thousands of records and the call was a fair share
    // of each.
    bool Read(PacketReader& packet)
    {
        uint8_t flag = 1;
        packet.ReadU8(flag);
        noData = flag != 0;
        if (noData)
            return !packet.Failed();
        // A whole record is checked once and taken straight from the bytes: a check
        // per field was a large share of reading them. A short record goes field by
        // field and ends as those reads leave it.
        const uint8_t* at = packet.Data() + packet.Position();
        if (const size_t length = WholeLength(at, packet.Remaining())) {
            TakeWhole(at);
            packet.Skip(length);
            return !packet.Failed();
        }
        return ReadFieldByField(packet);
    }
    // The length of the record's bytes after its no-data flag at `at` when the
    // `remaining` bytes hold them whole, else 0.
    static size_t WholeLength(const uint8_t* at, size_t remaining)
    {
        if (remaining < FixedBytes)
            return 0;
        const size_t length = at[OwnerKindAt] == 2 ? FixedBytes + OwnerBytes : FixedBytes;
        return remaining >= length ? length : 0;
    }
    // The record whose no-data flag is at `flag`, its bytes already found whole (by
    // WholeLength): the same record Read makes of them.
    static PlanetRecord FromWhole(const uint8_t* flag)
    {
        PlanetRecord record;
        record.noData = flag[0] != 0;
        if (!record.noData)
            record.TakeWhole(flag + 1);
        return record;
    }
    // The field-by-field reading after the no-data flag, with the same results.
    bool ReadFieldByField(PacketReader& packet);

private:
    // Takes the fields from the whole bytes after the no-data flag; the owner and
    // corporation only for kind 2.
    void TakeWhole(const uint8_t* at)
    {
        planetType = at[0];
        look = at[1];
        size = std::bit_cast<float>(PacketReader::LoadU32(at + 2));
        x = std::bit_cast<float>(PacketReader::LoadU32(at + 6));
        y = std::bit_cast<float>(PacketReader::LoadU32(at + 10));
        surfaceValue = static_cast<int32_t>(PacketReader::LoadU32(at + 14));
        orbitsPlanet = at[18] != 0;
        objectId = static_cast<int32_t>(PacketReader::LoadU32(at + 19));
        ownerKind = at[OwnerKindAt];
        if (ownerKind == 2) {
            owner = static_cast<int32_t>(PacketReader::LoadU32(at + FixedBytes));
            corporation = static_cast<int32_t>(PacketReader::LoadU32(at + FixedBytes + 4));
        }
    }
};

// One ground object of a planet surface: a turret, mine, alien or building.
struct SurfaceObjectRecord {
    int column = 0;
    int row = 0;
    int kind = 0;
    int grade = 0;
    int32_t id = 0;
    int32_t owner = 0;
    int32_t team = 0;
    std::vector<uint32_t> ids;
    // The planet's location, filled in by the planet.
    int location = -1;

    static constexpr size_t MinimumSize = 20;
    bool Read(PacketReader& packet);
};

// The ownership and ground defences of a planet (message 42).
struct DefenceRecord {
    int32_t status = 0;
    int32_t corporation = 0;
    int32_t defenceOwner = 0;
    int32_t owner = 0;
    float strength = 0.0f;
    int32_t cannonA = 0;
    int32_t cannonB = 0;
    uint8_t cannonLeadLevel = 0;
    uint8_t cannonAimLevel = 0;
    uint8_t surfaceFlag = 0;
    std::vector<SurfaceObjectRecord> objects;

    bool Read(PacketReader& packet);
};
