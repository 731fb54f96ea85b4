/*
 * Writes a page of text to a file named after the galaxy, then to a second file with a fixed name.
 * The steps run in order: build the name, ready the folder, pick a numbered name if the first is
 * taken and may not be overwritten, and write. The first step that fails ends the export, with the
 * result still naming the path that was tried.
 */
#include "screens/guide/NewsExport.h"
#include "client/settings/SettingsFile.h"

#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace {

bool IsSafeByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The folder the exports go into, made when missing; false for a link or anything
// but a folder standing there.
bool ReadyFolder()
{
    const std::string folder = Platform::NativePath(NewsExport::kFolder);
    if (Platform::IsLink(folder))
        return false;
    if (!Platform::IsFolder(folder))
        Platform::MakeFolder(folder);
    // The disk is asked again after the attempt, so a folder that could not be made and a plain
    // file standing under that name both end as false.
    return Platform::IsFolder(folder);
}

// The first free numbered name ("export/news_X (1).txt"), or "" when all are taken.
std::string FreeNumberedPath(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const std::string base = path.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    for (int n = 1; n <= NewsExport::kMostNumberedNames; ++n) {
        const std::string candidate = base + " (" + std::to_string(n) + ")" + extension;
        if (!Platform::PathExists(Platform::NativePath(candidate)))
            return candidate;
    }
    return std::string();
}

}  // namespace

std::string NewsExport::NamePart(const std::string& galaxyName)
{
    std::string name = galaxyName;
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    if (name.empty())
        return std::string();
    if (name.size() > kMostNameBytes)
        name.resize(kMostNameBytes);
    // Each byte is judged alone, so a two-byte UTF-8 letter becomes two underscores: "Né." loses
    // its full stop and gives "_N__".
    for (char& c : name) {
        if (!IsSafeByte(static_cast<unsigned char>(c)))
            c = '_';
    }
    return "_" + name;
}

std::string NewsExport::PathFor(const std::string& galaxyName)
{
    return std::string(kBase) + NamePart(galaxyName) + ".txt";
}

NewsExport::Result NewsExport::Write(const std::string& text, const std::string& galaxyName, bool overwrite)
{
    Result result;
    result.path = PathFor(galaxyName);
    if (!ReadyFolder())
        return result;
    std::string target = result.path;
    if (!overwrite && Platform::PathExists(Platform::NativePath(target)))
        target = FreeNumberedPath(target);
    if (target.empty() || !SettingsFile::Replace(target, text))
        return result;
    result.written = true;
    result.writtenPath = target;
    // With no galaxy name the target can be the copy itself, which then needs no second write. A
    // copy that fails does not change the result.
    if (target != kCopy)
        SettingsFile::Replace(kCopy, text);
    return result;
}
