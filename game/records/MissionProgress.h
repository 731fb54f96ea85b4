#pragma once

#include "game/records/Mission.h"

#include <cstdint>

class PacketReader;

// An entry of the active-missions list: two numbers, two flags and the mission it
// owns. Reading stops at the first field the message does not hold.
class MissionProgress {
public:
    void ReadFromPacket(PacketReader& reader);

    uint32_t first = 0;
    uint32_t second = 0;
    bool firstFlag = false;
    bool secondFlag = false;
    Mission mission;
    int32_t status = 0;
};
