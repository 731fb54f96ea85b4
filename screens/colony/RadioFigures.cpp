/*
 * Turns one colony record into the formatted lines of the radio screen. Compute fills the morale
 * factors, rescales and formats them, then does the same for growth without a rescaling step, and
 * ends with the population and morale lines. Both totals come from the colony formulas, not from
 * adding the rows above them. The blitz flag changes the printed unit and no figure.
 */
#include "screens/colony/RadioFigures.h"

#include "engine/core/MathUtil.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ColonyEconomy.h"
#include "game/colony/ColonyProduction.h"
#include "game/tables/GameTables.h"
#include "game/text/NumberFormat.h"

#include <cstdio>

namespace {

// The order is fixed by the indices Compute writes to: label i describes morale[i], and the total
// stands last.
const char* const kMoraleLabels[RadioFigures::kMoraleRows] = {
    "Crowdedness",         "Tax Rate",       "Government Type",        "Medicine and Oil Supply",
    "Buildings (discoveries included)", "Owner Charisma", "Entertainment Industry", "Pollution Disasters",
    "Galactic Difficulty Level", "Total"};
const char* const kGrowthLabels[RadioFigures::kGrowthRows] = {
    "Planet Type",          "Morale Change Rate", "Current Morale Level", "Organics and Anaerobes Supply",
    "Government Type",      "Research Discoveries", "Total"};

// A government's third form pays more once the colony's week-long count has passed.
constexpr float kOneWeek = 604800.0f;

std::string Row(const char* label, float value, const char* what, const char* unit)
{
    std::string text = label;
    // The test keeps the unsigned subtraction from wrapping for a label longer than the column.
    if (text.size() < RadioFigures::kLabelWidth)
        text.append(RadioFigures::kLabelWidth - text.size(), ' ');
    char figures[96];
    std::snprintf(figures, sizeof figures, "%+10.2f     %s/%s", static_cast<double>(value), what, unit);
    return text + figures;
}

}  // namespace

bool RadioFigures::IsSupplySufficient(float stock, float population)
{
    // This comes to 0.00125 units a colonist: 100,000 colonists need more than about 125 in stock.
    // The comparison is strict, so an empty stock fails even for a population of 0.
    return stock > 0.015f / 3600.0f * population * 300.0f;
}

RadioFigures RadioFigures::Compute(const ClientColony& colony, int difficulty, bool blitz)
{
    const ColonyData& d = colony.Data();
    const ColonyProduction production(colony);
    const float p = static_cast<float>(d.population);
    const char* unit = blitz ? "min" : "hr";
    RadioFigures f;

    f.morale[0] = p * -0.000075f;
    // A rate of 7 is neutral: 10 gives -0.15, and 0 gives 0.35 plus the extra 0.05, so 0.40,
    // before the scaling below.
    f.morale[1] = (7.0f - static_cast<float>(d.taxRate)) * 0.05f + (d.taxRate < 1 ? 0.05f : 0.0f);
    switch (d.government) {
    case 0: f.morale[2] = -0.04f; break;
    case 1: f.morale[2] = -0.2f; break;
    // The record's first kept value is the count the government compares with a week.
    case 2: f.morale[2] = static_cast<float>(d.keptA) > kOneWeek ? 0.15f : 0.075f; break;
    // Government 3 lands here too; its gain is in the growth rows instead.
    default: f.morale[2] = 0.0f; break;
    }
    const bool medicine = IsSupplySufficient(static_cast<float>(d.stocks[2]), p);
    const bool oil = IsSupplySufficient(static_cast<float>(d.stocks[4]), p);
    // Both supplies together count three times as much as one alone.
    f.morale[3] = medicine && oil ? 0.48f : (medicine || oil) ? 0.16f : 0.0f;
    float buildings = 0.0f;
    // With building 6 and a resource 15 value of 4 this is 0.1 + 0.12 = 0.22; buildings 7 and 14
    // would raise it to 0.42.
    if (colony.HasBuilding(6))
        buildings = colony.GetResource(15) > 0 ? 0.1f + 0.03f * static_cast<float>(colony.GetResource(15)) : 0.1f;
    if (colony.HasBuilding(7))
        buildings += 0.075f;
    if (colony.HasBuilding(14))
        buildings += 0.125f;
    f.morale[4] = buildings;
    // The owner's charisma travels in the record's fourth kept value.
    f.morale[5] = static_cast<float>(d.keptD) * 0.01f;
    f.morale[6] = d.currentBuild == 19 ? production.GetMoraleBuildRate() : 0.0f;
    f.morale[7] = static_cast<float>(d.disasters) * -0.01f;
    f.morale[8] = DifficultyModifier(difficulty);
    f.morale[9] = production.GetMoraleChangePerHour();
    const float threshold = ThresholdFactor(d.population);
    for (int i = 0; i < kMoraleRows; ++i) {
        float shown = f.morale[static_cast<size_t>(i)];
        // Row 6 is not multiplied by 12, and row 9 stays as ColonyProduction gave it. For the
        // others, a tax figure of 0.40 at a threshold factor of 1 is shown as +4.80.
        if (i == 6)
            shown *= threshold;
        else if (i != 9)
            shown = shown * 12.0f * threshold;
        f.morale[static_cast<size_t>(i)] = shown;
        f.moraleRows[static_cast<size_t>(i)] = Row(kMoraleLabels[i], shown, "morale", unit);
    }

    const float change = production.GetMoraleChangePerHour();
    const bool organics = IsSupplySufficient(static_cast<float>(d.stocks[3]), p);
    const bool anaerobes = IsSupplySufficient(static_cast<float>(d.stocks[1]), p);
    const float research = static_cast<float>(colony.GetResource(0));
    // GrowthBase is a multiplier of the whole population, so subtracting p leaves the gain: 1.02
    // for 100,000 colonists gives 2,000.
    f.growth[0] = GrowthBase(colony.GetPlanetType(), difficulty) * p - p;
    f.growth[1] = change * 0.0025f * p;
    f.growth[2] = d.morale * 0.000002f * p;
    f.growth[3] = organics && anaerobes ? 3.0f * 0.0085f * p : (organics || anaerobes) ? 0.0085f * p : 0.0f;
    f.growth[4] = d.government == 3 ? 0.005f * p : 0.0f;
    f.growth[5] = research > 0.0f ? research * 0.002f * p : 0.0f;
    f.growth[6] = GrowthRate(GrowthInputs {.planetType = colony.GetPlanetType(),
                                           .colonyClass = difficulty,
                                           .moraleChangeRate = change,
                                           .morale = d.morale,
                                           .researchDiscoveries = research,
                                           .government = d.government,
                                           .anaerobesSupplied = anaerobes,
                                           .organicsSupplied = organics})
                      * p
                  - p;
    for (int j = 0; j < kGrowthRows; ++j)
        f.growthRows[static_cast<size_t>(j)] = Row(kGrowthLabels[j], f.growth[static_cast<size_t>(j)], "colonists", unit);

    // A population of 100,000 gives 2,000, or 500 on a protected colony.
    float experience = production.GetPopulation() * 0.02f;
    if (d.isProtected)
        experience *= 0.25f;
    f.population = "Population: " + FormatNumber(d.population) + " (" + std::to_string(Brisk::SaturatingInt(experience)) + " exp/"
                   + unit + ")";
    char reputation[32];
    std::snprintf(reputation, sizeof reputation, "%+d", Brisk::SaturatingInt(GrowthTerm(d.morale, production.GetPopulation())));
    f.moraleTotal = "    Morale: " + FormatNumber(Brisk::SaturatingInt(d.morale)) + " (" + reputation + " rep/" + unit + ")";
    return f;
}
