/*
 * Joins rows of strings into the export's comma-separated text, with each cell passing through one
 * quoting step first.
 */
#include "screens/holdings/HoldingsExportFile.h"

#include "engine/core/TableFile.h"

#include <algorithm>

namespace HoldingsExportFile {

std::string Cell(const std::string& text, bool quoted)
{
    // A cell the table writer quotes begins with its quote; any other holds none.
    std::string cell = Brisk::ExportCell(text, ",");
    // An empty cell has no first character, so it is tested before front() is called and comes out
    // as a bare pair of quotes.
    if (quoted && (cell.empty() || cell.front() != '"'))
        cell = "\"" + cell + "\"";
    return cell;
}

std::string TableText(const std::vector<std::vector<std::string>>& rows, const std::vector<size_t>& quotedColumns)
{
    std::string text;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const bool quoted = r > 0 && std::find(quotedColumns.begin(), quotedColumns.end(), c) != quotedColumns.end();
            text += Cell(rows[r][c], quoted);
            text += ',';
        }
        text += '\n';
    }
    return text;
}

}  // namespace HoldingsExportFile
