/*
 * Builds an export's file name from a galaxy's name and stores the text under it. `Write` gets the
 * middle of the name from `NamePart`, offers names to the platform's writer until one is accepted,
 * then refreshes the plain-named copy. An empty `writtenName` both keeps the search going and
 * tells the caller that nothing was written.
 */
#include "engine/core/ExportFile.h"

#include "platform/files/FolderFile.h"

#include <cerrno>

namespace Brisk::ExportFile {

namespace {

bool IsSafeNameByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string NamePart(const std::string& galaxyName)
{
    std::string name = galaxyName;
    // Just one stop is dropped: "Nebula.." loses its last byte here and the other becomes "_"
    // below, giving "_Nebula_".
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    if (name.empty())
        return std::string();
    if (name.size() > kMostNameBytes)
        name.resize(kMostNameBytes);
    for (char& c : name) {
        if (!IsSafeNameByte(static_cast<unsigned char>(c)))
            c = '_';
    }
    return "_" + name;
}

std::string FileName(const std::string& base, const std::string& galaxyName, const std::string& extension)
{
    return base + NamePart(galaxyName) + extension;
}

Result Write(const std::string& folder, const std::string& base, const std::string& extension, const std::string& galaxyName,
             const std::string& text, bool overwrite)
{
    Result result;
    result.name = FileName(base, galaxyName, extension);
    const std::string stem = base + NamePart(galaxyName);
    int error = 0;
    if (overwrite) {
        if (Platform::WriteFolderFile(folder, result.name, text, true, error))
            result.writtenName = result.name;
    } else {
        // EEXIST is the one error that another name can cure, so any other ends the search at
        // once. With "news_Blue.txt" taken, n = 1 tries "news_Blue (1).txt".
        for (int n = 0; n <= kMostNumberedNames && result.writtenName.empty(); ++n) {
            const std::string candidate = n == 0 ? result.name : stem + " (" + std::to_string(n) + ")" + extension;
            if (Platform::WriteFolderFile(folder, candidate, text, false, error))
                result.writtenName = candidate;
            else if (error != EEXIST)
                break;
        }
    }
    const std::string plain = base + extension;
    if (result.Written() && result.writtenName != plain)
        Platform::WriteFolderFile(folder, plain, text, true, error);
    return result;
}

}  // namespace Brisk::ExportFile
