#pragma once

#include "engine/core/ServiceSlot.h"

// Asks the server for the full record of one colony of the holdings list; the
// holdings screen queues the request. Without one nothing is asked: the caller logs
// the request as not handled.
class ColonyDetailRequests {
public:
    virtual ~ColonyDetailRequests() = default;

    virtual void RequestColonyDetails(int location) = 0;
};
