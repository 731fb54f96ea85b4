/*
 * Holds the values of one colony and of one holdings row as plain data, with defaults that stand
 * until a message replaces them. The production formulas read ColonyData directly, so the units
 * and defaults here feed into their results.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class PacketReader;

// Everything the server says about one colony, kept as one value so that a message
// is read whole into a copy and taken only when it was complete.
struct ColonyData {
    static constexpr int StockCount = 9;
    static constexpr int DiscoveryCount = 16;
    static constexpr int ItemStockCount = 204;
    static constexpr int HarvestCount = 8;

    int32_t population = 0;
    // The four shares are percentages of the population and start out adding up to 100.
    int32_t researchShare = 25;
    int32_t harvestShare = 25;
    int32_t constructionShare = 25;
    int32_t militaryShare = 25;
    int32_t taxRate = 5;
    // The default -1 is no building type; BuildingBuildTime answers it with its 40-day fallback.
    int32_t currentBuild = -1;
    float morale = 50.0f;
    std::array<int32_t, StockCount> stocks {};
    int32_t cargoValue = 11;
    int32_t government = 2;
    std::array<int32_t, DiscoveryCount> discoveries {};
    bool environment = false;
    // A new colony starts with building type 3 present.
    uint32_t buildings = 1u << 3;
    std::vector<uint8_t> buildQueue;
    int32_t corporationId = 0;
    // 0 stands for no owner when corporate colonies are counted.
    int32_t ownerId = 0;
    std::string locationName;
    bool hasCustomName = false;
    std::string customName = "Unnamed Colony";
    std::string founderName;
    std::string corporationName;
    int32_t treasury = 0;
    // Work units already done, on the scale of ColonyWorkPerDay, not a fraction.
    float constructionProgress = 0.0f;
    int32_t factoryItem = 0;
    float factoryProgress = 0.0f;
    float pollution = 0.0f;
    int32_t keptA = 0;
    bool keptFlag = true;
    // Change per five-minute period; the hourly figure is twelve times this.
    float moraleChange = 0.0f;
    // Multiplies the population, so 1 means no growth and less than 1 means shrinking.
    float growthFactor = 1.0f;
    std::array<int32_t, ItemStockCount> itemStocks {};
    // One percentage of the harvest workers for each of the goods; the defaults add up to 100.
    std::array<int32_t, HarvestCount> harvestSettings = {13, 13, 13, 13, 12, 12, 12, 12};
    int64_t founded = -1;
    int32_t keptB = 0;
    float keptC = 0.0f;
    int32_t keptD = 0;
    bool isProtected = false;
    float protectionLeft = 0.0f;
    int32_t disasters = 0;
    // Added pollution per five-minute period, 288 of them to a day.
    float pollutionRate = 0.0f;
    int32_t solarShots = 0;
    int32_t solarFrequency = 0;
    int32_t solarLevel1 = 7;
    int32_t solarLevel2 = 5;
    int32_t planetTypeFallback = 4;
    uint8_t keptE = 0;
    float keptF = 1.0f;
    float keptG = 2500.0f;
    int32_t hopsAway = 0;
    bool flagI = false;
    bool abandoned = false;
    bool summaryReceived = false;
    bool detailsReceived = false;
    // The flag of the colony-details message, kept with the colony.
    int32_t detailFlag = 0;
};

// One row of the holdings summary (colony data message, sub-kind 1).
struct HoldingsSummary {
    int32_t location = -1;
    uint8_t planetType = 0;
    std::string name;
    float population = 0.0f;
    float pollution = 0.0f;
    uint32_t founded = 0;
    bool abandoned = false;
    int32_t corporationId = 0;
    std::string founderName;
    int32_t treasury = 0;
    float growthFactor = 1.0f;
    float morale = 0.0f;
    int32_t hopsAway = 0;
    int32_t ownerId = 0;
    bool buildingFlag = false;
    std::string locationName;

    bool Read(PacketReader& packet);
};
