#pragma once

#include <cstdint>

class GShipType;

// The 16 hull records, filled once on first use and shared by every ship for its
// flight values and shield capacity. Hulls outside 0..15 have none.
namespace HullRecords {

// Null for a hull outside 0..15.
const GShipType* Find(int32_t hull);

}  // namespace HullRecords
