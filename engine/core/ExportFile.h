#pragma once

#include <string>

// The exports the player makes from the game's screens (the news page, the holdings
// and the rankings): a text written whole into the folder "export" beside the program,
// under a name made from a fixed base, the galaxy's name and an extension, then copied
// over the plain base name ("news_Blue_Nebula.txt", then "news.txt").
//
// The galaxy's name comes from the server: its closing full stop is dropped, every byte
// but letters, digits, "-" and "_" becomes "_" (a blank too) and it is cut to 64 bytes,
// so the name is always one plain name of a few dozen bytes inside the folder. The
// folder is made when missing and must be a folder of the program's own, never a link;
// each file goes to a temporary file beside it first and is put in place in one step
// (Platform::WriteFolderFile), so a full disk or a crash leaves the old file whole and
// a link standing at a name is replaced, never followed. Without `overwrite` an
// existing file keeps its content and the text goes to the first free name with
// " (n)" before the extension, n up to 999, each taken only while it is free; the
// export fails when all are taken. The copy is made only after the export was written
// and its own result is not reported. Failures are results, never exceptions.
namespace Brisk::ExportFile {

constexpr const char* kFolder = "export";
constexpr size_t kMostNameBytes = 64;
constexpr int kMostNumberedNames = 999;

// "_" and the galaxy's name made safe, or "" when nothing of it is left.
std::string NamePart(const std::string& galaxyName);
// The export's name in the folder: base, the name part and the extension.
std::string FileName(const std::string& base, const std::string& galaxyName, const std::string& extension);

struct Result {
    // The name built from the galaxy's, which the player is told even when the text
    // went to a numbered name.
    std::string name;
    // Where the text went; empty when nothing was written.
    std::string writtenName;
    bool Written() const { return !writtenName.empty(); }
};

Result Write(const std::string& folder, const std::string& base, const std::string& extension, const std::string& galaxyName,
             const std::string& text, bool overwrite);

}  // namespace Brisk::ExportFile
