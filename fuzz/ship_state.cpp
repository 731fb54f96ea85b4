// Feeds arbitrary bytes to the ship-state readers: a ship's corporation list followed
// by a movement record. A list that is read holds at most 200 ids and never more than
// the bytes carried, and a refused one leaves the old list; a state that is read must
// pass the checks and leave a remote ship with a finite track.
#include "net/PacketReader.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/ShipSmoothing.h"
#include "space/ships/ShipStateReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> message(data, data + size);
    PacketReader reader(message.data(), message.size());
    const size_t before = reader.Remaining();
    std::vector<int32_t> ids{-1};
    if (ShipStateReader::ReadIdList(reader, ids)) {
        if (ids.size() > ShipStateReader::kMostListEntries || ids.size() * 4 > before)
            std::abort();
    } else if (ids != std::vector<int32_t>{-1}) {
        std::abort();
    }
    ShipNetState state;
    uint32_t location = 0;
    if (!ShipStateReader::ReadShipState(reader, state, location))
        return 0;
    if (!ShipStateReader::IsAcceptable(state))
        std::abort();
    GOtherShip ship(Brisk::Vector2(0.0f, 0.0f), Brisk::Vector2(0.0f, 0.0f), 0.0f);
    ship.SetPaintJobList(ids);
    ship.ApplyNetState(state);
    ship.ApplyNetState(state);
    const Brisk::Vector2 p = ship.GetServerPosition();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(ship.GetTargetHeading()) || ship.GetTargetHeading() < 0.0f
        || ship.GetTargetHeading() > 127.9f)
        std::abort();
    const ShipSmoothing::MotionState server{state.x, state.y, state.vx * 0.01, state.vy * 0.01};
    const ShipSmoothing::Display shown = ShipSmoothing::SmoothToward(Brisk::Vector2(0.0f, 0.0f), Brisk::Vector2(0.0f, 0.0f), server, 0.01f);
    if (!std::isfinite(shown.position.x) || !std::isfinite(shown.velocity.y))
        std::abort();
    return 0;
}
