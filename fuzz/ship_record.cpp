// Feeds arbitrary bytes to the ship record readers: the ship message, or (first byte
// odd) a modules message read after a first ship message. Counts and bays must stay
// in their ranges.
#include "game/records/ClientShip.h"
#include "net/PacketReader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    std::vector<uint8_t> message(data + 1, data + size);
    ClientShip ship;
    PacketReader reader(message.data(), message.size());
    if (data[0] & 1) {
        ship.ReadModules(reader);
        PacketReader again(message.data(), message.size());
        ship.ReadModules(again);
    } else {
        ship.ReadFromPacket(reader);
    }
    for (int kind = 0; kind < ClientShip::kHardwareKinds; ++kind) {
        if (ship.GetHardwareCount(kind) < 0)
            std::abort();
    }
    if (ship.GetShields() < 0.0f || ship.GetShields() > 10000000.0f || ship.GetCannonCount() < 0 || ship.GetMineCount() < 0
        || ship.CountEmptySlots() > ship.GetSlotCount())
        std::abort();
    ship.GetFreeCargoSpace();
    ship.GetTradeInValue();
    ship.GetMaxSpeed();
    return 0;
}
