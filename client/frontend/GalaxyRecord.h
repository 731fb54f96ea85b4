#pragma once

#include <cstdint>
#include <string>

// One galaxy of the login server's galaxy list, as it came off the wire: every field
// the record carries, before the galaxy list turns it into a regular or blitz galaxy.
// Fields a kind does not carry keep the defaults below. A plain record; it cannot fail.
struct GalaxyRecord {
    static constexpr uint32_t kRegular = 0;
    static constexpr uint32_t kBlitz = 1;

    uint32_t kind = kRegular;
    std::string name;
    std::string hostAddress;
    int32_t port = 0;
    std::string statusText;
    int32_t npcCount = 0;
    int32_t fuelTime = 120;
    int32_t corporationSizeMaximum = 4;
    int32_t age = 0;
    std::string topPlayerName;
    int32_t topPlayerScore = 0;
    std::string topCorporationName;
    int32_t topCorporationScore = 0;
    int32_t playersOnline = 0;
    int32_t extraValue = 0;
    int32_t colonyGrowth = 0;
    int32_t tourneyPointCost = 0;
    // Seconds the galaxy runs; negative means unlimited.
    int32_t length = 0;
    int32_t galaxyId = 0;
    std::string description;
    int32_t accessValue = 0;
    int32_t bangingFlag = 2;
    bool rebangFlag = true;
    // Blitz galaxies only.
    int32_t blitzState = 0;
    int32_t seasonStart = 0;
    int32_t seasonLength = 0;
};
