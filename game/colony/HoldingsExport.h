#pragma once

#include <string>
#include <vector>

class ClientColony;

// The rows of the holdings export ("export/holdings.csv"): a header of 49 column
// names and one row per colony. Rows are taken on the main thread, from records the
// main thread owns, and handed as plain text to the worker that writes the file with
// the table writer, which quotes cells as the file needs. A colony whose details have
// not arrived gets its detail request sent and its row marked incomplete: the
// columns that only the details fill are left empty rather than written as zeros.
namespace HoldingsExport {

constexpr int ColumnCount = 49;

void AppendHeader(std::vector<std::string>& row);
// Answers whether the row is complete. `shownName` is the colony's name as the
// holdings list shows it, which the Name column repeats (the record's own name is its
// place's until its details name it); empty: the record's name.
bool AppendRow(const ClientColony& colony, std::vector<std::string>& row, int hopsAway, const std::string& shownName = {});

}  // namespace HoldingsExport
