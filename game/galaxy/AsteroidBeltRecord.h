#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PacketReader;

// One asteroid belt of a star system as the server describes it: a ring of cells,
// each occupied or empty, with its radius, width, centre and id. The space view
// builds the belt's object from it. A record whose cell count lies outside 1..1024
// (an empty ring has no cell angle; a longer one does not fit the belt) or exceeds
// the bytes left is refused.
struct AsteroidBeltRecord {
    std::vector<uint8_t> cells;
    float radius = 0.0f;
    float width = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t id = 0;

    static constexpr uint32_t MaxCells = 1024;
    // The smallest encoding: a ring of one cell.
    static constexpr size_t MinimumSize = 25;

    // False (and the reader failed) when the record is short.
    bool Read(PacketReader& packet);
};
