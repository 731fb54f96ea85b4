#pragma once

#include "space/world/WorldRecords.h"

// Who carries out what the objects of a world ask for: the in-space session, which
// spawns the effects, sends the blast reports and ends the looping sounds. Called by
// SpaceWorld as it drains its outbox, one record at a time in the order posted;
// carrying one out may post more, which follow in the same drain.
class OutboxCarrier {
public:
    virtual void CarryOut(const WorldRecord& record) = 0;

protected:
    ~OutboxCarrier() = default;
};
