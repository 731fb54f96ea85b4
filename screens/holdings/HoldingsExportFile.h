#pragma once

#include <string>
#include <vector>

// The holdings export's text: one line per row, every cell followed by "," and every
// line ended by "\n"; a cell is quoted (quotes doubled) when its column is a text
// column or it holds a comma, a quote or a line break, and a cell that a spreadsheet
// would run as a formula (beginning with "=", "+", "-", "@", a tab or a carriage
// return, and not a plain number) gets a leading apostrophe. Where it is written is
// the exports' own (Brisk::ExportFile: "export/holdings_<galaxy>.csv", copied over
// "holdings.csv").
namespace HoldingsExportFile {

constexpr const char* kBase = "holdings";
constexpr const char* kExtension = ".csv";

std::string Cell(const std::string& text, bool quoted);
// The whole file; `quotedColumns` lists the columns quoted in every row but the first.
std::string TableText(const std::vector<std::vector<std::string>>& rows, const std::vector<size_t>& quotedColumns);

}  // namespace HoldingsExportFile
