/*
 * Builds a CSV file's name and text and puts the text on disk. The three steps are separate: a
 * caller passes the results of FileName and Text to Write, which picks the target name and leaves
 * the writing to WriteReplacing.
 */
#include "screens/community/CsvExport.h"

#include "engine/core/TableFile.h"
#include "platform/FileSystem.h"

namespace CsvExport {

namespace {

constexpr int kMostNumberedNames = 999;
constexpr const char* kFolder = "export/";
constexpr const char* kExtension = ".csv";

bool IsPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The temporary file sits in the target's own folder, so the rename never has to cross to another
// drive.
bool WriteReplacing(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".part";
    int error = 0;
    if (!Platform::WriteNewFile(temporary, text, error))
        return false;
    if (Platform::RenameFile(temporary, path, error))
        return true;
    Platform::RemoveFile(temporary, error);
    return false;
}

}  // namespace

std::string FileName(const std::string& base, const std::string& suffix)
{
    std::string name = kFolder + base;
    if (!suffix.empty()) {
        name += '_';
        // Works byte by byte: "Alpha 7" becomes "Alpha_7", and a UTF-8 letter of two bytes becomes
        // two underscores.
        for (char c : suffix)
            name += IsPlain(c) ? c : '_';
    }
    return name + kExtension;
}

std::string Text(const Rows& rows)
{
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (const std::string& cell : row)
            text += Brisk::ExportCell(cell, ",") + ",";
        text += "\n";
    }
    return text;
}

bool Write(const std::string& path, const std::string& text, bool keepExisting, std::string& written)
{
    Platform::MakeParentFolders(path);
    std::string target = path;
    if (keepExisting && Platform::PathExists(path)) {
        std::string base = path;
        const size_t dot = base.rfind('.');
        const size_t slash = base.rfind('/');
        std::string extension;
        // A dot before the last slash belongs to a folder name, not to an extension.
        // "export/a.csv" splits into "export/a" and ".csv", so the first candidate is "export/a
        // (1).csv".
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
            extension = base.substr(dot);
            base.erase(dot);
        }
        target.clear();
        for (int n = 1; n <= kMostNumberedNames && target.empty(); ++n) {
            std::string candidate = base + " (" + std::to_string(n) + ")" + extension;
            if (!Platform::PathExists(candidate))
                target = candidate;
        }
        // All 999 names are taken; `written` stays as the caller passed it.
        if (target.empty())
            return false;
    }
    if (!WriteReplacing(target, text))
        return false;
    written = target;
    return true;
}

}  // namespace CsvExport
