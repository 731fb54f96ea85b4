/*
 * Turns the rows of a team battle into what a sortable table shows, holding no state between
 * calls. The column number ties the functions together: it picks the title and width, the text of
 * a cell and the key a sort compares. A caller sums player rows into team rows with TeamTotals,
 * sorts either set with Order, which returns indices and leaves the rows alone, and then asks for
 * the cells.
 */
#include "screens/community/BlitzStats.h"

#include "engine/core/MathUtil.h"
#include "game/text/NumberFormat.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace BlitzStats {
namespace {

// An entry's index is the column number that Key and CellText switch on, so the three must keep
// one order.
constexpr Column kTable[kColumns] {
    {"Name", "Player's Name", 16},
    {"Score", "Experiece Earned", 12},
    {"Captures", "Successful Biodome Invasions", 8},
    {"Kills", "Player Kills", 8},
    {"Turrets", "Deployed-Defense Kills", 8},
    {"Minutes", "Minutes Played", 9},
    {"Credits", "Credits Gained", 13},
    {"Rating", "Team Name", 12},
};
constexpr size_t kTeamSuffix = 5;

int64_t Key(const BlitzRow& row, int column)
{
    switch (column) {
    // The score is compared as the saturated integer that CellText shows, so a NaN score cannot
    // upset the sort's ordering.
    case 1: return Brisk::SaturatingInt(row.score);
    case 2: return row.captures;
    case 3: return row.playerKills;
    case 4: return row.defenceKills;
    case 5: return row.timePlayed;
    case 6: return row.credits;
    case 7: return row.rating;
    default: return 0;
    }
}

std::string Printf(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

Column ColumnInfo(int column, bool soccer)
{
    if (column < 0 || column >= kColumns)
        return {"unknown", "unknown", 10};
    if (column == 2 && soccer)
        return {"Goals", "Goals scored", kTable[2].widthChars};
    return kTable[column];
}

std::vector<int> Boundaries(bool soccer)
{
    // The widths give 15, 137, 231, 297, 363, 429, 502, 603 and 697; the first step is 16 x 7 + 10
    // = 122.
    std::vector<int> bounds {15};
    for (int column = 0; column < kColumns; ++column)
        bounds.push_back(bounds.back() + ColumnInfo(column, soccer).widthChars * 7 + 10);
    return bounds;
}

std::string CellText(const BlitzRow& row, int column)
{
    switch (column) {
    case 0: return row.name;
    case 1: return FormatNumber(Brisk::SaturatingInt(row.score));
    case 2: return std::to_string(Brisk::CountToInt(row.captures));
    case 3: return std::to_string(Brisk::CountToInt(row.playerKills));
    case 4: return std::to_string(Brisk::CountToInt(row.defenceKills));
    // One unit of timePlayed counts as 0.2, so 7 is shown as 1.4.
    case 5: return Printf("%.1f", Brisk::CountToInt(row.timePlayed) * 0.2);
    case 6: return FormatNumber(Brisk::CountToInt(row.credits));
    case 7: return FormatNumber(Brisk::CountToInt(row.rating));
    default: return "";
    }
}

bool NameLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

std::vector<BlitzRow> TeamTotals(const std::vector<BlitzRow>& rows)
{
    std::map<std::string, BlitzRow> teams;
    for (const BlitzRow& row : rows) {
        auto [it, added] = teams.try_emplace(row.teamName, row);
        BlitzRow& total = it->second;
        // try_emplace has already copied the team's first row in whole, so it must not be added
        // again below.
        if (added) {
            total.value1 = 0;
            const std::string& team = row.teamName;
            // A name of nine characters keeps its first four; one shorter than five stays whole,
            // as the unsigned subtraction would wrap.
            total.name = "Team " + (team.size() < kTeamSuffix ? team : team.substr(0, team.size() - kTeamSuffix));
            continue;
        }
        total.rating += row.rating;
        total.captures += row.captures;
        total.playerKills += row.playerKills;
        total.defenceKills += row.defenceKills;
        total.timePlayed += row.timePlayed;
        total.value7 += row.value7;
        total.value8 += row.value8;
        total.score += row.score;
        total.credits += row.credits;
        // A flag survives only if every row of the team has it.
        total.colorFlags &= row.colorFlags;
    }
    std::vector<BlitzRow> totals;
    for (auto& [name, total] : teams)
        totals.push_back(std::move(total));
    return totals;
}

std::vector<size_t> Order(const std::vector<BlitzRow>& rows, int column, bool descending)
{
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto less = [&](size_t a, size_t b) {
        if (column == 0) {
            if (NameLess(rows[a].name, rows[b].name))
                return true;
            if (NameLess(rows[b].name, rows[a].name))
                return false;
        } else if (Key(rows[a], column) != Key(rows[b], column)) {
            return Key(rows[a], column) < Key(rows[b], column);
        }
        // std::sort is not stable, so the index breaks ties: scores 5, 9, 5 give the order 0, 2,
        // 1, and reversed 1, 2, 0.
        return a < b;
    };
    std::sort(order.begin(), order.end(), less);
    if (descending)
        std::reverse(order.begin(), order.end());
    return order;
}

}  // namespace BlitzStats
