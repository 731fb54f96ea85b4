#pragma once

#include "client/frontend/Server.h"

#include <cstdint>
#include <string>

struct GalaxyRecord;

// A team-battle galaxy of the list: short games in a season; its info text tells the
// game's state, the time left and the season's dates. An unknown state reads
// "Unknown State!".
class BlitzServer : public Server {
public:
    static constexpr int32_t kInProgressState = 4;

    BlitzServer(const GalaxyRecord& record, int64_t now);

    std::string GetInfoText() override;

    // 0-7.
    int32_t blitzState = 0;
    int32_t seasonStart = 0;
    int32_t seasonLength = 0;
};
