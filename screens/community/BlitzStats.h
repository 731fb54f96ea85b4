#pragma once

#include "protocol/roles/CommunityScreens.h"

#include <string>
#include <vector>

// The team-battle summary's table arithmetic, free of any window: the eight columns'
// titles and cell texts, the team totals and the row order of a sorted column. Values
// from the server are taken as they come: the score passes through the saturating
// conversion, so an infinite or NaN score never reaches an int unchecked, and sums
// wrap as unsigned values rather than overflowing.
namespace BlitzStats {

inline constexpr int kColumns = 8;
inline constexpr int kScoreColumn = 1;

struct Column {
    const char* title;
    const char* tooltip;
    int widthChars;
};

// Column 0 to 7; any other is "unknown", 10 characters wide. A soccer game counts goals.
Column ColumnInfo(int column, bool soccer);
// The nine boundaries: 15 and then each column's width x 7 + 10 added.
std::vector<int> Boundaries(bool soccer);
std::string CellText(const BlitzRow& row, int column);
// One total per team in byte-wise order of team name: the first row of the team with
// its id 0, named "Team " and the team name less its last five characters, the counts
// summed and the team flags combined with AND.
std::vector<BlitzRow> TeamTotals(const std::vector<BlitzRow>& rows);
// Row indices in the column's order; equal keys keep arrival order, and descending is
// the exact reverse of ascending.
std::vector<size_t> Order(const std::vector<BlitzRow>& rows, int column, bool descending);
// Bytes compared unsigned; a prefix sorts first.
bool NameLess(const std::string& a, const std::string& b);

}  // namespace BlitzStats
