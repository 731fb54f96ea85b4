#pragma once

#include "client/frontend/Server.h"

#include <cstdint>
#include <string>

struct GalaxyRecord;

// An ordinary galaxy of the list: its info text tells its age, its end or the time to
// its restart, its fuel rate, cost, colony growth and its best player and
// corporation. Any field values give a text; a fuel time of 0 or less counts as the
// slowest rate rather than dividing by zero.
class RegularServer : public Server {
public:
    static constexpr int32_t kShortGalaxySeconds = 86400;

    RegularServer(const GalaxyRecord& record, int64_t now);

    // Also brings a top corporation score above 2,000,000,000 back below it, counting
    // the thousand millions taken off for the number's text.
    std::string GetInfoText() override;

    bool IsShortGalaxy() const { return length >= 0 && length <= kShortGalaxySeconds; }
    bool HasEnded() const { return length >= 0 && length < age; }
    // Fuel units per minute.
    float FuelRate() const;
};
