#pragma once

class ClientColony;

// The derived figures of a colony that its screens and the holdings export show:
// workforces, military strength, build and factory times, production per hour,
// credit and population change per 5-minute period, solar cannon and pollution
// figures. They combine the colony's record with the shared colony formulas, the
// galaxy's settings (their defaults when the galaxy has none) and the team-battle
// rule. Pure readers of the record; nothing fails.
class ColonyProduction {
public:
    explicit ColonyProduction(const ClientColony& colony)
        : colony(colony)
    {
    }

    float GetPopulation() const;
    float GetConstructionWorkers() const;
    float GetHarvestWorkers() const;
    float GetMilitaryStrength(bool withBonuses, bool capped) const;
    // Total minutes; days, hours and minutes as the estimate gives them (-1 when none).
    int GetBuildEta(int& days, int& hours, int& minutes) const;
    float GetBuildTime() const;
    float GetMoraleBuildRate() const;
    float GetResourceRate(int i) const;
    float GetCreditsChange() const;
    float GetPopulationChange() const;
    float GetMoraleChangePerHour() const;
    int GetPollutionPercent() const;
    // Daily change of the pollution in percent.
    float GetPollutionDailyPercent() const;
    int GetSolarBulletLevel() const;
    float GetSolarCannonChargePerHour() const;
    int GetSolarShotInterval() const;
    float GetFactoryItemFactor(int item) const;
    float GetFactoryOutputPerHour(int item) const;
    int GetFactoryPercent() const;
    void GetFactoryEta(int& days, int& hours, int& minutes, int& seconds) const;
    // The sum of the levels of the discovered entries.
    int GetDiscoveryLevelSum() const;

    static float SpeedFactor();
    static bool IsBlitzkrieg();

private:
    float FactoryRate(int item) const;

    const ClientColony& colony;
};
