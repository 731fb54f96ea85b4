#pragma once

#include <string>

// The news screen's export: the page's text, its colour tags removed, written to
// "export/news" + "_" + the galaxy's name + ".txt" and then copied over
// "export/news.txt". Without the overwrite choice an existing export keeps its content
// and the text goes to the first free name with " (n)" before the extension.
//
// The galaxy's name comes from the server: every byte outside letters, digits, "_"
// and "-" becomes "_" (a blank too, as the name always had it) and the name is capped,
// so the file is always one plain name inside "export". Each file is written whole to
// a temporary file beside it, which is then renamed into place: a full disk or a crash
// leaves the old file as it was, and a link placed at a name is replaced, never
// followed. A folder "export" that is a link, or that cannot be made, fails the
// export; so does a file that cannot be written whole. Failures are results, never
// exceptions, and nothing is left behind but the files that were written whole.
class NewsExport {
public:
    static constexpr const char* kFolder = "export";
    static constexpr const char* kBase = "export/news";
    static constexpr const char* kCopy = "export/news.txt";
    static constexpr size_t kMostNameBytes = 64;
    static constexpr int kMostNumberedNames = 999;

    struct Result {
        bool written = false;
        // The path named to the player: the one built from the galaxy's name, also
        // when the text went to a numbered name.
        std::string path;
        // Where the text went (empty when nothing was written).
        std::string writtenPath;
    };

    // "_" + the safe galaxy name, or "" for a name that is empty once its closing full
    // stop is dropped.
    static std::string NamePart(const std::string& galaxyName);
    // The export's path for a galaxy: "export/news_Blue_Nebula.txt".
    static std::string PathFor(const std::string& galaxyName);
    // Writes the text (tags already removed) as described above.
    static Result Write(const std::string& text, const std::string& galaxyName, bool overwrite);
};
