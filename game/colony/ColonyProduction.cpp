/*
 * Derives hourly rates, estimates and percentages for one colony from its current data, joining
 * the building and economy formulas with galaxy settings and the player's standing. Worker and
 * strength figures come first, as population times share; build, harvest and factory results are
 * made from them. Nothing is cached, so each call reflects the data at that moment. Galaxy,
 * standing and price table may each be absent, and the methods that use them then carry on with
 * defaults.
 */
#include "game/colony/ColonyProduction.h"

#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ColonyBuildings.h"
#include "game/colony/ColonyEconomy.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/settings/GalaxySettingValues.h"
#include "game/tables/GameTables.h"
#include "game/tables/PriceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The settings' own defaults, for a galaxy that has not sent them.
constexpr int kDefaultColonySpeed = 5;
constexpr int kDefaultMaxColonists = 25000;
constexpr int kDefaultMilitaryStrength = 5;
// The pollution that counts as 100 percent.
constexpr float kPollutionFull = 200000.0f;
// Five-minute periods in a day, 288, which turns a per-period rate into a daily one.
constexpr float kPeriodsPerDay = 12.0f * 24.0f;

}  // namespace

float ColonyProduction::SpeedFactor()
{
    return SpeedSettingFactor(GalaxySettingOr(SettingColonySpeed, kDefaultColonySpeed));
}

bool ColonyProduction::IsBlitzkrieg()
{
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    return player && player->IsBlitzkriegGalaxy();
}

float ColonyProduction::GetPopulation() const
{
    return static_cast<float>(colony.Data().population);
}

float ColonyProduction::GetConstructionWorkers() const
{
    return GetPopulation() * static_cast<float>(colony.Data().constructionShare) / 100.0f;
}

float ColonyProduction::GetHarvestWorkers() const
{
    return GetPopulation() * static_cast<float>(colony.Data().harvestShare) / 100.0f;
}

float ColonyProduction::GetMilitaryStrength(bool withBonuses, bool capped) const
{
    float strength = GetPopulation() * static_cast<float>(colony.Data().militaryShare) / 100.0f;
    if (!withBonuses)
        return strength;
    // Each level adds 40 percent: level 2 multiplies the strength by 1.8.
    if (colony.HasResource(3))
        strength *= 1.0f + 0.4f * static_cast<float>(colony.GetResource(3));
    strength *= StrengthSettingFactor(GalaxySettingOr(SettingMilitaryStrength, kDefaultMilitaryStrength));
    // Above 10,000 HarvestSpeed no longer changes, so the cap fits its range.
    return capped ? std::min(strength, 10000.0f) : strength;
}

// Returns the whole estimate in minutes, so 1 day, 3 hours and 46 minutes is 1666. 0 can mean
// either no estimate or less than a minute; the out parameters tell them apart, being -1 in the
// first case.
int ColonyProduction::GetBuildEta(int& days, int& hours, int& minutes) const
{
    const ColonyData& d = colony.Data();
    BuildEta({ .rate = GetConstructionWorkers() * SpeedFactor(),
                 .type = d.currentBuild,
                 .workDone = d.constructionProgress,
                 .morale = d.morale,
                 .boosted = colony.HasBuilding(13),
                 .level = colony.GetResource(5),
                 .government = d.government },
        days, hours, minutes);
    return minutes < 0 ? 0 : days * 1440 + hours * 60 + minutes;
}

float ColonyProduction::GetBuildTime() const
{
    return BuildingBuildTime(colony.Data().currentBuild);
}

float ColonyProduction::GetMoraleBuildRate() const
{
    const ColonyData& d = colony.Data();
    float rate = MoraleBuildFactor(colony.HasBuilding(13), colony.GetResource(5), d.government, d.morale)
                 * GetConstructionWorkers();
    if (IsBlitzkrieg())
        rate *= 100.0f;
    // 10,000 construction workers at factor 1 give 5, or 500 in a blitzkrieg galaxy. The lower
    // bound keeps the result above zero even with no workers.
    return std::clamp(rate * 0.0005f, 0.000001f, 1000.0f);
}

float ColonyProduction::FactoryRate(int item) const
{
    const ColonyData& d = colony.Data();
    return WeaponFactoryRate(item, colony.HasBuilding(15), d.government, MoraleLevel(d.morale), colony.GetResource(11),
                             colony.GetResource(2));
}

float ColonyProduction::GetResourceRate(int i) const
{
    const ColonyData& d = colony.Data();
    // The same index goes into harvestSettings below, so it must be checked before that lookup.
    if (i < 0 || i >= ColonyGoodsCount)
        return 0.0f;
    // ProductionRate works per second; 3600 makes the rate hourly. What the colony uses up is
    // taken off below, so the result can be negative.
    float rate = 3600.0f * ProductionRate(i, colony.GetPlanetType(), GetHarvestWorkers() * SpeedFactor(),
                                          static_cast<float>(d.harvestSettings[static_cast<size_t>(i)]),
                                          colony.GetResource(ResourceDiscovery(i)), colony.HasBuilding(18),
                                          colony.HasBuilding(1));
    // Goods 0 pays for the solar cannon, and goods 1 to 4 are each consumed by the population, 15
    // an hour per 1000 colonists. The remaining goods have no such upkeep.
    if (i == 0)
        rate -= GetSolarCannonChargePerHour();
    else if (i <= 4)
        rate -= GetPopulation() * 0.015f;
    if (colony.HasBuilding(8) && d.factoryItem != 0) {
        const float strength = GetMilitaryStrength(true, false);
        // Seconds per item. The two floors keep the divisor above zero when there is no military
        // strength, so the item just takes extremely long and uses next to nothing.
        const float perItem = WeaponFactoryBuildTime(d.factoryItem)
                              / std::max(0.0000001f, FactoryRate(d.factoryItem) * std::max(0.01f, strength) * SpeedFactor());
        const float itemsPerHour = 3600.0f / perItem;
        // Takes off the recipe's amount of these goods for every item made per hour. Without a
        // price table the rate is returned with the factory's use left out.
        if (const PriceTable* prices = Brisk::ServiceSlot<const PriceTable>::Get())
            rate -= itemsPerHour * static_cast<float>(PriceTable::RecipeAmount(prices->GetRecipe(d.factoryItem), i));
        else
            Brisk::LogNotHandled("PriceTable", "GetRecipe");
    }
    return rate;
}

float ColonyProduction::GetCreditsChange() const
{
    const ColonyData& d = colony.Data();
    const ClientGalaxy* galaxy = GetClientGalaxy();
    // With no galaxy known, neither recession nor raiding applies.
    const float factor = InterestFactor(galaxy && galaxy->IsInRecession(), d.isProtected, static_cast<float>(d.taxRate),
                                        colony.GetResource(12), static_cast<float>(d.treasury),
                                        galaxy && galaxy->IsRaidingGalaxy());
    // Only gains are capped. A treasury of 20,000,000 at factor 1.0045 would earn 90,000 and gets
    // 50,000, while a recession's negative interest passes through in full.
    const float interest = std::min((factor - 1.0f) * static_cast<float>(d.treasury), 50000.0f);
    // Morale level 9 stops the tax income, but interest still counts.
    const float income = MoraleLevel(d.morale) == 9
                             ? 0.0f
                             : ColonyIncome(GetPopulation(), static_cast<float>(d.taxRate), 3600.0f, d.isProtected);
    return income + interest;
}

float ColonyProduction::GetPopulationChange() const
{
    const float population = GetPopulation();
    const float growth = colony.Data().growthFactor * population - population;
    const int cap = ColonyPopulationCap(colony.GetBiodomeLevel(), GalaxySettingOr(SettingMaxColonists, kDefaultMaxColonists));
    // A cap of -1 means unlimited and can only come in through the galaxy setting; a billion
    // serves as the limit then.
    const float limit = cap == -1 ? 1000000000.0f : static_cast<float>(cap);
    // Growth stops at the limit: 4900 colonists with factor 1.05 and a cap of 5000 gain 100, not
    // 245. A colony already above the cap gets a negative change, so 5200 at factor 1 loses 200.
    const float change = population + growth > limit ? limit - population : growth;
    // If nothing would be left, the change is exactly minus the population, so that the sum ends
    // at zero.
    return population + change < 0.0000001f ? -population : change;
}

float ColonyProduction::GetMoraleChangePerHour() const
{
    // Twelve five-minute periods make an hour.
    return colony.Data().moraleChange * 12.0f;
}

int ColonyProduction::GetPollutionPercent() const
{
    const float percent = colony.Data().pollution / kPollutionFull * 100.0f;
    // The negated test also sends NaN to 0.
    if (!(percent > 0.0f))
        return 0;
    // The inner limit comes before the cast because converting a float beyond the int range is
    // undefined. Fractions are dropped: 30,000 gives 15, and anything below 1 percent shows as 0.
    return std::min(static_cast<int>(std::min(percent, 1000.0f)), 100);
}

float ColonyProduction::GetPollutionDailyPercent() const
{
    // A rate of 100 per period gives 28,800 a day, or 14.4 percent. The result is not clamped and
    // may be negative.
    return colony.Data().pollutionRate * kPeriodsPerDay / kPollutionFull * 100.0f;
}

int ColonyProduction::GetSolarBulletLevel() const
{
    // Levels start at 1, so a galaxy without the bonus setting still gets a charge from
    // SolarCannonCharge.
    return GalaxySettingOr(SettingSolarBulletBonus, 0) + 1;
}

float ColonyProduction::GetSolarCannonChargePerHour() const
{
    if (!colony.HasBuilding(9))
        return 0.0f;
    // At level 1 the charge is 1/36, so each unit of solarShots costs 100 an hour. GetResourceRate
    // takes this off goods 0.
    return SolarCannonCharge(GetSolarBulletLevel()) * static_cast<float>(colony.Data().solarShots) * 3600.0f;
}

int ColonyProduction::GetSolarShotInterval() const
{
    // Strength is passed with its bonuses and capped. The interval runs from 60 with no military
    // to 120 at 10,000 or more.
    const float speed = HarvestSpeed(GetMilitaryStrength(true, true));
    return speed > 0.0001f ? static_cast<int>(60.0f / speed) : 0;
}

float ColonyProduction::GetFactoryItemFactor(int item) const
{
    const ColonyData& d = colony.Data();
    float factor = colony.HasBuilding(15) ? 2.0f : 1.0f;
    if (d.government == 1)
        factor *= 1.5f;
    if (MoraleLevel(d.morale) == 9)
        factor *= 0.1f;
    // Items 1 and 2 gain from discovery 11, items 7 and 8 from discovery 2. Item 1 at level 2 with
    // building 15 and government 1 gets 2 * 1.5 * 1.7 = 5.1.
    if ((item == 1 || item == 2) && colony.HasResource(11))
        factor *= 1.0f + 0.35f * static_cast<float>(colony.GetResource(11));
    if ((item == 7 || item == 8) && colony.HasResource(2))
        factor *= 1.0f + 0.35f * static_cast<float>(colony.GetResource(2));
    return factor;
}

float ColonyProduction::GetFactoryOutputPerHour(int item) const
{
    if (item == 0)
        return 0.0f;
    // Uses the plain military share, without discovery, galaxy setting or cap.
    float strength = GetMilitaryStrength(false, false);
    // Government 2 produces none of item 1.
    if (item == 1 && colony.Data().government == 2)
        strength = 0.0f;
    // Item 2 needs 17,280,000 units, so a strength of 1000 at factor 1 makes about 0.21 an hour.
    return GetFactoryItemFactor(item) * strength * 3600.0f / std::max(1.0f, WeaponFactoryBuildTime(item));
}

int ColonyProduction::GetFactoryPercent() const
{
    const ColonyData& d = colony.Data();
    // Item 0 has a build time of zero, so this return also prevents a division by zero below.
    if (d.factoryItem == 0)
        return 0;
    // The added half rounds to the nearest percent when the cast cuts off the fraction: 49.6
    // becomes 50.
    const float percent = d.factoryProgress / WeaponFactoryBuildTime(d.factoryItem) * 100.0f + 0.5f;
    if (!(percent > 0.0f))
        return 0;
    return std::min(static_cast<int>(std::min(percent, 1000.0f)), 100);
}

void ColonyProduction::GetFactoryEta(int& days, int& hours, int& minutes, int& seconds) const
{
    const ColonyData& d = colony.Data();
    days = hours = minutes = seconds = 0;
    const float rate = FactoryRate(d.factoryItem) * GetMilitaryStrength(true, false);
    const float remaining = WeaponFactoryBuildTime(d.factoryItem) - d.factoryProgress;
    // Leaves all four outputs at 0 when the factory is idle, the item is done or a value is NaN,
    // so zeros do not always mean finished.
    if (!(rate >= 0.01f) || !(remaining >= 0.01f))
        return;
    // The limit of two billion seconds, about 23,148 days, keeps the later conversions within int
    // even at a tiny rate.
    const double total = std::min(static_cast<double>(remaining) / rate, 2.0e9);
    int64_t t = static_cast<int64_t>(total);
    // Each remainder passes on to the next unit: 200,000 seconds become 2 days, 7 hours, 33
    // minutes and 20 seconds.
    days = static_cast<int>(t / 86400);
    t %= 86400;
    hours = static_cast<int>(t / 3600);
    t %= 3600;
    minutes = static_cast<int>(t / 60);
    seconds = static_cast<int>(t % 60);
}

int ColonyProduction::GetDiscoveryLevelSum() const
{
    // Levels come from the server unchecked: a sum past the int range saturates.
    int64_t sum = 0;
    // Negative levels are skipped so that they cannot lower the sum.
    for (int level : colony.Data().discoveries)
        if (level > 0)
            sum += level;
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}
