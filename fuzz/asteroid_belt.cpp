// Feeds arbitrary bytes to the asteroid belt's readers (the belt message and the star
// system's belt description) and asks the ring's questions with coordinates taken
// from the input, far-off and non-finite ones included. A refused belt must stay
// empty; nothing may read or write outside the ring's cells.
#include "game/galaxy/AsteroidBeltRecord.h"
#include "net/PacketReader.h"
#include "space/bodies/GAsteroidBelt.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

float FloatAt(const uint8_t* data, size_t size, size_t index)
{
    if (size < 4)
        return 0.0f;
    float value = 0.0f;
    std::memcpy(&value, data + (index * 4) % (size - 3), 4);
    return value;
}

void Ask(const GAsteroidBelt& belt, const uint8_t* data, size_t size)
{
    for (size_t q = 0; q < 4; ++q) {
        const float x = FloatAt(data, size, 3 * q), y = FloatAt(data, size, 3 * q + 1), r = FloatAt(data, size, 3 * q + 2);
        float outX = 0.0f, outY = 0.0f;
        const Brisk::Vector2 reference(y, x);
        belt.HitTest(x, y, r, &outX, &outY, &reference);
        float depth = 0.0f;
        belt.CircleOverlaps(x, y, std::fabs(r), &depth);
        belt.FindGap(x, y);
        belt.IsWithinRadius(x, y);
        const int index = size > q ? static_cast<int>(data[q]) * 5 - 100 : 0;
        belt.GetCell(index, true);
        belt.IsEdgeCell(index);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        GAsteroidBelt belt;
        PacketReader reader(data, size);
        if (!belt.ReadFromPacket(reader) && belt.GetCellCount() != 0)
            std::abort();
        if (belt.GetCellCount() < 0 || belt.GetCellCount() > GAsteroidBelt::kMaxCells
            || belt.GetAsteroidCount() > GAsteroidBelt::kMaxAsteroids * 3 / 2)
            std::abort();
        Ask(belt, data, size);
    }
    {
        PacketReader reader(data, size);
        AsteroidBeltRecord record;
        GAsteroidBelt belt;
        if (record.Read(reader) && !belt.ConfigureFromRecord(record) && record.cells.size() <= 1024
            && std::isfinite(record.radius) && std::isfinite(record.width) && std::isfinite(record.x) && std::isfinite(record.y))
            std::abort();
        Ask(belt, data, size);
    }
    return 0;
}
