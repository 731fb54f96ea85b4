/*
 * Reads ship records into locals and hands them over only once they pass the checks, so a refused
 * record leaves the caller's state or id list as it was.
 */
#include "space/ships/ShipStateReader.h"

#include "net/PacketReader.h"
#include "space/GObj.h"

#include <cmath>

namespace ShipStateReader {

namespace {

constexpr float kLowestHeading = -50.0f;
constexpr float kHighestHeading = 150.0f;

bool ShipStateReaderWithin(float value, float low, float high)
{
    // NaN fails both comparisons.
    return value >= low && value <= high;
}

}  // namespace

bool IsAcceptable(const ShipNetState& state)
{
    const float speed = GObj::kSpeedLimit;
    return ShipStateReaderWithin(state.x, -kFieldLimit, kFieldLimit) && ShipStateReaderWithin(state.y, -kFieldLimit, kFieldLimit) && ShipStateReaderWithin(state.vx, -speed, speed)
        && ShipStateReaderWithin(state.vy, -speed, speed) && state.heading > kLowestHeading && state.heading < kHighestHeading;
}

bool ReadShipState(PacketReader& reader, ShipNetState& state, uint32_t& location)
{
    ShipNetState read;
    uint8_t heading = 0;
    reader.ReadU32(read.stamp);
    // Goes straight to the caller's variable, so unlike `state` it may change even when the record
    // is refused.
    reader.ReadU32(location);
    reader.ReadU32(read.objectId);
    reader.ReadFloat(read.x);
    reader.ReadFloat(read.y);
    reader.ReadFloat(read.vx);
    reader.ReadFloat(read.vy);
    // The byte can hold up to 255, but the check below refuses 150 and above.
    reader.ReadU8(heading);
    reader.ReadU8(read.controlBits);
    reader.ReadU8(read.weaponBits);
    read.heading = heading;
    if (reader.Failed())
        return false;
    if (!IsAcceptable(read)) {
        reader.MarkFailed();
        return false;
    }
    state = read;
    return true;
}

bool ReadIdList(PacketReader& reader, std::vector<int32_t>& ids)
{
    uint32_t count = 0;
    if (!reader.ReadU32(count))
        return false;
    // Dividing the remaining bytes avoids multiplying an unchecked count: 10 bytes left allow two
    // ids at most.
    if (count > kMostListEntries || count > reader.Remaining() / 4) {
        reader.MarkFailed();
        return false;
    }
    std::vector<int32_t> read(count);
    for (int32_t& id : read)
        reader.ReadI32(id);
    if (reader.Failed())
        return false;
    // A count of zero is valid and replaces the caller's list with an empty one.
    ids = std::move(read);
    return true;
}

}  // namespace ShipStateReader
