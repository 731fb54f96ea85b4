#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PacketReader;

// One asteroid belt of a star system as the server describes it: a ring of cells,
// each occupied or empty, with its radius, width, centre and id. The space view
// builds the belt's object from it. A record whose cell count exceeds the bytes left
// is refused.
struct AsteroidBeltRecord {
    std::vector<uint8_t> cells;
    float radius = 0.0f;
    float width = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t id = 0;

    // The smallest encoding: an empty ring.
    static constexpr size_t MinimumSize = 24;

    // False (and the reader failed) when the record is short.
    bool Read(PacketReader& packet);
};
