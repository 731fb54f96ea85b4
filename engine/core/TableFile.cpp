/*
 * Reads separated text files into rows of cells and writes rows or plain text to disk. Loading
 * picks a separator by the file's extension, then goes through ReadLines and SplitLines to Split,
 * which cuts each line into cells. Writing goes the other way: TableText joins the cells that
 * ExportCell has prepared, and WriteTextFile settles the file name and saves.
 */
#include "engine/core/TableFile.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "platform/files/Path.h"

namespace Brisk {
namespace {

constexpr std::size_t kMaxLineLength = 1023;
constexpr int kMaxNumberedNames = 999;
// Tables are text of a few thousand rows at most; a file near this is not one.
constexpr uint64_t kMaxTableBytes = 64 * 1024 * 1024;

bool IsLineBreak(char c)
{
    return c == '\0' || c == '\n' || c == '\v' || c == '\r';
}

char SeparatorOf(int32_t kind)
{
    switch (kind) {
    case kFileCsv: return ',';
    case kFileTsv: return '\t';
    default: return ' ';
    }
}

// A plain number such as -5, +3.25 or .5: an export keeps these as they are.
bool IsNumber(std::string_view cell)
{
    // Reads the first character unchecked, so the cell must not be empty; ExportCell tests that
    // first.
    std::size_t i = cell[0] == '+' || cell[0] == '-' ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < cell.size(); ++i) {
        if (IsDigit(cell[i]))
            digits = true;
        else if (cell[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

}  // namespace

TableFile::TableFile(std::string tablePath)
    : path(std::move(tablePath))
{
    // Uses the member, since the parameter has been moved from by now.
    kind = FileTypeByExtension(path);
    unknownKind = kind == kFileUnknown;
    if (kind == kFileCsv || kind == kFileTsv || kind == kFileSsv)
        loaded = LoadTable(path, rows, SeparatorOf(kind));
}

std::string FileExtension(std::string_view path)
{
    std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

FileKind FileTypeByExtension(std::string_view path)
{
    std::string extension = NormalizeKey(FileExtension(path));
    if (extension == "txt")
        return kFileText;
    if (extension == "cfg")
        return kFileConfig;
    if (extension == "csv")
        return kFileCsv;
    if (extension == "tsv")
        return kFileTsv;
    if (extension == "ssv")
        return kFileSsv;
    if (extension == "json" || extension == "jsn")
        return kFileJson;
    return kFileUnknown;
}

std::string SplitExtension(std::string& path)
{
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    // The dot stays with the extension, unlike in FileExtension, so that base and extension can be
    // put together again around an inserted number.
    std::string extension = path.substr(dot);
    path.resize(dot);
    return extension;
}

bool SplitLines(const char* bytes, std::ptrdiff_t length, std::vector<std::string>& lines)
{
    std::string line;
    std::ptrdiff_t i = 0;
    while (i < length) {
        char c = bytes[i++];
        if (IsLineBreak(c)) {
            lines.push_back(std::move(line));
            line.clear();
            // A break other than "\n" swallows one break right after it, so "\r\n" ends a single
            // line. "\n\n" still gives an empty line.
            if (c != '\n' && i < length && IsLineBreak(bytes[i]))
                ++i;
            continue;
        }
        // Breaks are tested earlier, so a line of exactly 1,023 characters ends normally. One of
        // 1,025 gives the first 1,023, loses the next character and starts a new line with the
        // last.
        if (line.size() == kMaxLineLength) {
            lines.push_back(std::move(line));  // cut here; `c` is dropped
            line.clear();
            continue;
        }
        line += c;
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return true;
}

bool ReadLines(std::string_view path, std::vector<std::string>& lines)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxTableBytes)) {
        Brisk::DebugLine("Can't find input file to open: %.*s\n", static_cast<int>(path.size()), path.data());
        return false;
    }
    return SplitLines(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()), lines);
}

bool LoadTable(std::string_view path, TableRows& rows, char separator)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) {
        Brisk::DebugLine("Error loading file %.*s\n", static_cast<int>(path.size()), path.data());
        return false;
    }
    // Rows are appended to what the caller passed in. An empty line gives an empty row, which
    // keeps row numbers in step with lines.
    for (const std::string& line : lines) {
        TableRow row;
        Split(line, row, separator);
        rows.push_back(std::move(row));
    }
    return true;
}

std::string ExportCell(std::string_view cell, std::string_view cellSeparator)
{
    // Spreadsheet programs take a cell that starts with one of these characters for a formula; the
    // apostrophe makes it text. "=1+1" becomes "'=1+1", while the number "-5" stays as it is.
    bool formula = !cell.empty() && std::string_view("=+-@\t\r").find(cell[0]) != std::string_view::npos && !IsNumber(cell);
    std::string out(formula ? 1 : 0, '\'');
    out.append(cell.data(), cell.size());
    // An empty separator is left out because a search for it succeeds in any text and would quote
    // each cell.
    bool quote = out.find_first_of("\"\r\n") != std::string::npos ||
        (!cellSeparator.empty() && out.find(cellSeparator) != std::string::npos);
    if (!quote)
        return out;
    std::string quoted = "\"";
    for (char c : out) {
        // Inside quotes a quote is written twice: say "hi" becomes "say ""hi""".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string TableText(const TableRows& rows, std::string_view cellSeparator, std::string_view lineSeparator)
{
    std::string text;
    for (const TableRow& row : rows) {
        for (const std::string& cell : row) {
            text += ExportCell(cell, cellSeparator);
            // The separator follows the last cell too, so a row of a and b gives "a,b,". Split
            // adds no empty cell for it when the text is read back.
            text += cellSeparator;
        }
        text += lineSeparator;
    }
    return text;
}

bool WriteTable(std::string_view path, const TableRows& rows, std::string_view cellSeparator, std::string_view lineSeparator, int mode)
{
    return WriteTextFile(path, TableText(rows, cellSeparator, lineSeparator), mode);
}

bool WriteString(std::FILE* file, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

bool WriteTextFile(std::string_view path, std::string_view text, int mode)
{
    if (mode == kKeepExisting && FileExists(path)) {
        std::string base(path);
        std::string extension = SplitExtension(base);
        // Tries "log (1).txt", "log (2).txt" and so on for a taken "log.txt", and fails once all
        // 999 names exist. The inner call overwrites, so it doesn't search again.
        for (int n = 1; n <= kMaxNumberedNames; ++n) {
            std::string candidate = base + " (" + std::to_string(n) + ")" + extension;
            if (!FileExists(candidate))
                return WriteTextFile(candidate, text, kOverwrite);
        }
        return false;
    }
    // Binary modes write the line separators exactly as given, where text mode on Windows would
    // expand "\n".
    std::FILE* file = std::fopen(Platform::NativePath(path).c_str(), mode == kAppend ? "ab" : "wb");
    if (!file)
        return false;
    bool written = WriteString(file, text);
    // fclose comes first in the test so that the file is closed even after a failed write. It also
    // flushes the buffer, so a full disk may show up only here.
    return std::fclose(file) == 0 && written;
}

}  // namespace Brisk
