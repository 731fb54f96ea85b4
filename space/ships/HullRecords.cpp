/*
 * Builds the table with one FillHull call per index and hands out pointers into it, which stay
 * valid because the array is static.
 */
#include "space/ships/HullRecords.h"

#include "game/tables/HullTypes.h"

#include <array>

namespace HullRecords {

const GShipType* Find(int32_t hull)
{
    static const std::array<GShipType, 16> records = [] {
        std::array<GShipType, 16> filled;
        for (int i = 0; i < 16; ++i)
            filled[static_cast<size_t>(i)].FillHull(i);
        return filled;
    }();
    if (hull < 0 || hull >= 16)
        return nullptr;
    return &records[static_cast<size_t>(hull)];
}

}  // namespace HullRecords
