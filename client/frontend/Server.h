#pragma once

#include <cstdint>
#include <string>

struct GalaxyRecord;

// One galaxy of the galaxy list as the list keeps it: what the login server sent,
// when it started (now minus its age at receipt) and when the player last entered it
// ("server.lst"). Regular and team-battle galaxies differ only in their info text.
// A plain record; building one from any wire record cannot fail.
class Server {
public:
    // The status text of a galaxy the list may hide, and of one that is down.
    static constexpr const char* kMayHideStatus = "--";
    static constexpr const char* kDownStatus = "Down";

    Server() = default;
    // The fields both kinds carry; `now` is the wall time of receipt.
    Server(const GalaxyRecord& record, int64_t now);
    virtual ~Server() = default;

    // True when this galaxy comes before `other`: the later visit first, then a short
    // status (two characters or fewer) before a longer one, then the larger id.
    virtual bool Less(const Server& other) const;
    // The text shown for the galaxy when its row is selected.
    virtual std::string GetInfoText() = 0;

    bool HasMayHideStatus() const;
    bool IsDown() const;

    std::string name;
    std::string hostAddress;
    int32_t port = 0;
    int32_t lastVisitTime = 0;
    std::string statusText;
    int32_t age = 0;
    int32_t topPlayerScore = 0;
    int32_t topCorporationScore = 0;
    int32_t playersOnline = 0;
    int32_t extraValue = 0;
    int64_t startTime = 0;
    // Seconds the galaxy runs; negative means unlimited.
    int32_t length = 0;
    int32_t galaxyId = 0;
    // Below -1: a restricted galaxy.
    int32_t accessValue = 0;
    std::string topPlayerName;
    std::string topCorporationName;
    std::string description;
    int32_t npcCount = 0;
    int32_t fuelTime = 120;
    int32_t corporationSizeMaximum = 4;
    int32_t colonyGrowth = 0;
    int32_t tourneyPointCost = 0;
    // 1: the galaxy is being restarted.
    int32_t bangingFlag = 2;
    // Non-zero: an ended galaxy shows the time until its restart.
    int32_t rebangFlag = 1;
};
