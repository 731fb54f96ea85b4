#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Brisk {

using TableRow = std::vector<std::string>;
using TableRows = std::vector<TableRow>;

// File kinds by extension (compared without regard to case).
enum FileKind : int32_t {
    kFileText = 1,     // "txt"
    kFileConfig = 2,   // "cfg"
    kFileCsv = 3,      // "csv", read with ","
    kFileTsv = 4,      // "tsv", read with a tab
    kFileSsv = 5,      // "ssv", read with a blank
    kFileJson = 6,     // "json", "jsn"
    kFileUnknown = 7,  // anything else
};

// Modes of `WriteTextFile`.
enum WriteMode : int {
    kOverwrite = 0,
    kAppend = 1,
    kKeepExisting = 2,  // write under the first free name "base (n).ext", n up to 999
};

// A text table read from a file whose kind follows from its extension ("Data/colors.tsv").
// Only comma-, tab- and blank-separated kinds are read; for the others, and when the
// file is missing or empty, the rows stay empty and `loaded` false. The first row is
// the file's header row when it has one.
struct TableFile {
    explicit TableFile(std::string path);

    bool loaded = false;
    bool unknownKind = false;
    int32_t kind = kFileUnknown;
    TableRows rows;
    std::string path;
};

FileKind FileTypeByExtension(std::string_view path);
// The text after the last ".", or "" without one.
std::string FileExtension(std::string_view path);
// Cuts the extension, "." included, off the path and answers it ("" without one).
std::string SplitExtension(std::string& path);

bool LoadTable(std::string_view path, TableRows& rows, char separator);
bool ReadLines(std::string_view path, std::vector<std::string>& lines);
// Cuts bytes into lines at 0, LF, VT and CR (a CR, VT or 0 followed by one more of
// them is one line break; LF ends a line alone). Lines are at most 1,023 characters:
// a longer one is cut there, the character at the cut is dropped, and the rest is
// the next line. A break at the very end adds no empty line.
bool SplitLines(const char* bytes, std::ptrdiff_t length, std::vector<std::string>& lines);

// Joins rows into text, every cell followed by the cell separator and every row by
// the line separator. Cells that hold the cell separator, a quote or a line break are
// quoted (quotes doubled), and text cells beginning with = + - @, a tab or a carriage
// return get a leading apostrophe, so a spreadsheet shows an export as data and runs
// nothing.
std::string TableText(const TableRows& rows, std::string_view cellSeparator, std::string_view lineSeparator);
// The table's text (TableText) written to the path.
bool WriteTable(std::string_view path, const TableRows& rows, std::string_view cellSeparator, std::string_view lineSeparator, int mode);
// The one cell as `WriteTable` writes it.
std::string ExportCell(std::string_view cell, std::string_view cellSeparator);
bool WriteTextFile(std::string_view path, std::string_view text, int mode);
bool WriteString(std::FILE* file, std::string_view text);

}  // namespace Brisk
