#include "screens/holdings/HoldingsExportFile.h"

#include "engine/core/TableFile.h"
#include "platform/FolderFile.h"

#include <algorithm>
#include <cerrno>

namespace HoldingsExportFile {

namespace {

constexpr int kHoldingsExportFileMostNumberedNames = 999;
constexpr size_t kMostNameBytes = 96;

bool IsSafeNameByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

bool IsPlainNumber(const std::string& text)
{
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return false;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

}  // namespace

std::string FileNameFor(const std::string& galaxyName)
{
    if (galaxyName.empty())
        return kPlainName;
    std::string safe;
    for (unsigned char c : galaxyName) {
        if (safe.size() >= kMostNameBytes)
            break;
        safe.push_back(IsSafeNameByte(c) ? static_cast<char>(c) : '_');
    }
    return "holdings_" + safe + ".csv";
}

std::string Cell(const std::string& text, bool quoted)
{
    std::string cell;
    if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos && !IsPlainNumber(text))
        cell = "'";
    cell += text;
    if (!quoted && cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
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

std::string Write(const std::string& folder, const std::string& galaxyName, const std::string& text, bool overwrite)
{
    const std::string name = FileNameFor(galaxyName);
    int error = 0;
    std::string written;
    if (overwrite) {
        if (Platform::WriteFolderFile(folder, name, text, true, error))
            written = name;
    } else {
        std::string base = name;
        const std::string extension = Brisk::SplitExtension(base);
        for (int n = 0; n <= kHoldingsExportFileMostNumberedNames && written.empty(); ++n) {
            const std::string candidate = n == 0 ? name : base + " (" + std::to_string(n) + ")" + extension;
            if (Platform::WriteFolderFile(folder, candidate, text, false, error))
                written = candidate;
            else if (error != EEXIST)
                break;
        }
    }
    if (!written.empty() && written != kPlainName)
        Platform::WriteFolderFile(folder, kPlainName, text, true, error);
    return written;
}

}  // namespace HoldingsExportFile
