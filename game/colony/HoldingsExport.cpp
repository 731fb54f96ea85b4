/*
 * Builds the header and the colony rows of the holdings table as plain text cells. AppendHeader
 * and AppendRow must produce the same columns in the same order: 28 general ones, 8 cargo, 1
 * factory flag, 7 items and 5 closing ones, 49 together. A row is first built in full from the
 * record, ColonyProduction and ColonyStatusTexts; if the details have not arrived, they are
 * requested and the cells that depend on them are blanked. A new or moved column therefore also
 * touches ColumnCount and the column numbers used for that blanking.
 */
#include "game/colony/HoldingsExport.h"

#include "engine/core/ServiceSlot.h"
#include "engine/core/StringUtil.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ColonyDetailRequests.h"
#include "game/colony/ColonyProduction.h"
#include "game/colony/ColonyStatusTexts.h"
#include "game/tables/CargoNames.h"
#include "game/tables/GameTables.h"
#include "game/tables/ItemNames.h"

#include <array>
#include <cstdio>

namespace HoldingsExport {

namespace {

// Header and rows both walk this list, which keeps each stock under its item's name.
constexpr std::array<int, 7> kItemColumns = {1, 2, 3, 4, 7, 8, 9};

// Columns the holdings summary fills; every other one needs the colony's details.
constexpr std::array<int, 14> kSummaryColumns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 16, 18};

// Prints six decimals, so 2.5 becomes 2.500000. The largest float takes 46 characters this way and
// fits the buffer.
std::string Float(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

std::string YesNo(bool value)
{
    return Brisk::BoolText(value, false, false);
}

}  // namespace

void AppendHeader(std::vector<std::string>& row)
{
    for (const char* name : {"PlanetType", "HopsAway", "Name", "Location", "GalaxyX", "GalaxyY", "Abandoned", "Owner",
                             "Personal", "Corporation", "Founded", "Population", "PopGrowth", "Morale", "MoraleChange",
                             "Government", "Credits", "CredGrowth", "Pollution", "PolluteRate", "Disasters", "UNProtect",
                             "PercConstruct", "PercResearch", "PercMilitary", "PercHarvest", "CurrentBuild",
                             "BuildMinutes"})
        row.emplace_back(name);
    for (int cargo = 0; cargo < 8; ++cargo)
        row.push_back(CargoAbbreviation(cargo, false));
    row.emplace_back("WeapFactory");
    for (int item : kItemColumns)
        row.push_back(ItemName(item, 0, ItemNameGeneric));
    for (const char* name : {"Solar shots", "Solar freq", "Num Discovs", "Discoveries", "Environment"})
        row.emplace_back(name);
}

// Appends to `row` and keeps what it already holds. An incomplete row is appended too, so a caller
// that wants full data has to look at the answer and build the row again later.
bool AppendRow(const ClientColony& colony, std::vector<std::string>& row, int hopsAway, const std::string& shownName)
{
    const ColonyData& d = colony.Data();
    const ColonyProduction production(colony);
    const ColonyStatusTexts texts(colony);
    std::vector<std::string> cells;
    cells.reserve(ColumnCount);
    // Only filled because GetBuildEta asks for them; the BuildMinutes column uses the total it
    // returns.
    int days = 0, hours = 0, minutes = 0;
    std::string discoveries;
    // Joins the abbreviations of the discoveries with a level above 0 into one cell; with none the
    // cell stays empty.
    for (int i = 0; i < ColonyData::DiscoveryCount; ++i) {
        if (colony.GetResource(i) <= 0)
            continue;
        if (!discoveries.empty())
            discoveries += ", ";
        discoveries += DiscoveryAbbreviation(i, colony.GetResource(i));
    }
    cells = {
        colony.GetPlanetTypeName(1),
        std::to_string(hopsAway),
        shownName.empty() ? colony.GetName() : shownName,
        colony.GetLocationName(),
        std::to_string(colony.GetGalaxyX(true)),
        std::to_string(colony.GetGalaxyY(true)),
        YesNo(d.abandoned),
        d.founderName,
        YesNo(colony.IsPersonal()),
        colony.IsPersonal() ? "--" : d.corporationName,
        texts.GetFoundedText(),
        Float(production.GetPopulation()),
        Float(production.GetPopulationChange()),
        Float(d.morale),
        Float(production.GetMoraleChangePerHour()),
        texts.GetGovernmentName(),
        std::to_string(d.treasury),
        Float(production.GetCreditsChange()),
        std::to_string(production.GetPollutionPercent()),
        Float(production.GetPollutionDailyPercent()),
        std::to_string(d.disasters),
        Float(d.protectionLeft),
        std::to_string(d.constructionShare),
        std::to_string(d.researchShare),
        std::to_string(d.militaryShare),
        std::to_string(d.harvestShare),
        texts.GetCurrentBuildName(),
        std::to_string(production.GetBuildEta(days, hours, minutes)),
    };
    for (int cargo = 0; cargo < 8; ++cargo)
        cells.push_back(std::to_string(colony.GetStockEntry(cargo)));
    cells.push_back(YesNo(colony.HasWeaponFactory()));
    for (int item : kItemColumns)
        cells.push_back(std::to_string(colony.GetItemStock(item)));
    cells.push_back(std::to_string(d.solarShots));
    cells.push_back(std::to_string(production.GetSolarShotInterval()));
    cells.push_back(std::to_string(production.GetDiscoveryLevelSum()));
    cells.push_back(discoveries);
    cells.push_back(d.environment ? "1" : "0");

    const bool complete = d.detailsReceived;
    if (!complete) {
        if (ColonyDetailRequests* requests = Brisk::ServiceSlot<ColonyDetailRequests>::Get())
            requests->RequestColonyDetails(colony.GetLocationKey());
        else
            Brisk::LogNotHandled("ColonyDetailRequests", "RequestColonyDetails");
        // Starts from as many empty cells as the full row has, so the kept ones stay at their
        // column numbers. Column 12, PopGrowth, is not in the list and ends up empty, where a 0
        // would read as a real figure.
        std::vector<std::string> marked(cells.size());
        for (int column : kSummaryColumns)
            marked[static_cast<size_t>(column)] = cells[static_cast<size_t>(column)];
        // A corporate colony's corporation name comes with the details.
        if (colony.IsPersonal())
            marked[9] = cells[9];
        cells = std::move(marked);
    }
    row.insert(row.end(), cells.begin(), cells.end());
    return complete;
}

}  // namespace HoldingsExport
