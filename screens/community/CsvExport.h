#pragma once

#include <string>
#include <vector>

// One table written as a comma-separated file under "export/" for the player to open
// in a spreadsheet: every cell quoted as the file needs (and a formula-looking cell
// made plain data), every cell followed by "," and every row by "\n". The file name
// is made from a fixed base and a free text (a galaxy name) with every character but
// letters, digits, "-" and "_" replaced by "_", so no name reaches another folder. An
// existing file is kept: the text goes to the first free " (n)" name, n up to 999.
// The text is written to a temporary file beside the target and renamed over it, so a
// failed write leaves no half file. Failures answer false and leave nothing behind.
namespace CsvExport {

using Rows = std::vector<std::vector<std::string>>;

// "export/<base>.csv", or "export/<base>_<sanitised suffix>.csv" with a suffix.
std::string FileName(const std::string& base, const std::string& suffix);
std::string Text(const Rows& rows);
// Writes `text` at `path`, or, with `keepExisting` and a file there, at the first free
// numbered name; `written` names the file made.
bool Write(const std::string& path, const std::string& text, bool keepExisting, std::string& written);

}  // namespace CsvExport
