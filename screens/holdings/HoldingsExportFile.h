#pragma once

#include <string>
#include <vector>

// The holdings export's file: its text and where it goes. The text is one line per
// row, every cell followed by "," and every line ended by "\n"; a cell is quoted
// (quotes doubled) when its column is a text column or it holds a comma, a quote or a
// line break, and a cell that a spreadsheet would run as a formula (beginning with
// "=", "+", "-", "@", a tab or a carriage return, and not a plain number) gets a
// leading apostrophe. The name comes from the galaxy's name with every byte but
// letters, digits, ".", "-" and "_" made "_" (spaces included) and no leading dot.
//
// Writing goes into one folder of the program's own: the file is made beside the
// target and put in place in one step (Platform::WriteFolderFile). Without
// `overwrite` an existing name is never replaced: the first free "name (n).csv" for n
// up to 999 is taken, each tried with an exclusive create, and the write fails when
// all are taken. The file written is then copied over "holdings.csv" too, whose
// result is not reported.
namespace HoldingsExportFile {

constexpr const char* kFolder = "export";
constexpr const char* kPlainName = "holdings.csv";

std::string FileNameFor(const std::string& galaxyName);
std::string Cell(const std::string& text, bool quoted);
// The whole file; `quotedColumns` lists the columns quoted in every row but the first.
std::string TableText(const std::vector<std::vector<std::string>>& rows, const std::vector<size_t>& quotedColumns);
// Answers the name written ("" when nothing was).
std::string Write(const std::string& folder, const std::string& galaxyName, const std::string& text, bool overwrite);

}  // namespace HoldingsExportFile
