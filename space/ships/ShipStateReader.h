#pragma once

#include <cstdint>
#include <vector>

class PacketReader;

// One ship's state as the server reports it: where it is and how fast it goes, its
// heading in 128 steps to the turn, its control bits (bit 0 thrust, 1 warp, 2
// reverse, 3 Enter Mode, 4 boost, 6 turn left, 7 turn right), the stamp of the
// server's clock it was taken at and the bits of its sustained weapons.
struct ShipNetState {
    uint32_t stamp = 0;
    uint32_t objectId = 0;
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float heading = 0.0f;
    uint8_t controlBits = 0;
    uint8_t weaponBits = 0;
};

// Reads and checks what the server says about ships: a movement record into a
// ShipNetState, and a ship's list of corporation ids. Both mark the reader bad on a
// short or damaged record and answer false; a state is refused whole when a position
// is not finite or lies outside the field (-10000..10000), a velocity is not finite or
// beyond the speed limit, or the heading is not finite or outside -50..150. A list
// longer than 200, or longer than the bytes that remain, is refused before anything
// is allocated.
namespace ShipStateReader {

constexpr float kFieldLimit = 10000.0f;
constexpr uint32_t kMostListEntries = 200;

// The checks alone, for states that did not come through a reader.
bool IsAcceptable(const ShipNetState& state);
// The movement record: stamp, location, id, x, y, vx, vy, heading, control bits,
// weapon bits. `location` gets the record's packed location.
bool ReadShipState(PacketReader& reader, ShipNetState& state, uint32_t& location);
// A u32 count and as many u32 ids.
bool ReadIdList(PacketReader& reader, std::vector<int32_t>& ids);

}  // namespace ShipStateReader
