// Writes an update file, the records the launcher applies in order: whole files,
// xdelta patches and deletions. The names are installation paths as the update
// carries them ("data\sounds\new.wav"); the bytes of whole files and patches are read
// from local files. The local update server sends the result.

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/FileUtil.h"
#include "platform/files/FileSystem.h"
#include "platform/files/RegularFile.h"
#include "tools/update-server/UpdateFileWriter.h"

namespace {

void PrintUsage()
{
    std::printf(
        "usage: update-file OUTPUT RECORD...\n"
        "Writes an update file for the launcher (the local update server sends it).\n"
        "Records, applied in the order given:\n"
        "  --whole NAME FILE   install FILE's bytes as NAME\n"
        "  --patch NAME FILE   patch NAME with the xdelta patch in FILE\n"
        "  --delete NAME       remove NAME\n"
        "  --help              show this text\n"
        "NAME is a path inside the installation, with \\ or / between folders.\n"
        "Example: update-file update439.upd --whole readme.txt notes.txt --delete old.txt\n");
}

// The argument is printed straight after the complaint, so a complaint that names one must bring
// its own ": ".
int Refuse(const char* complaint, const char* argument)
{
    std::fprintf(stderr, "update-file: %s%s\nTry 'update-file --help'.\n", complaint, argument);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Help is looked for in all arguments before anything else, so it works without an output file
    // and wins even over a wrong record. No file has been read or written by then.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        }
    }
    // Three is the program's name, the output file and the first record's option; whether that
    // record is complete is checked in the loop.
    if (argc < 3)
        return Refuse("an output file and at least one record are needed", "");
    UpdateFileWriter writer;
    for (int i = 2; i < argc; ++i) {
        const char* option = argv[i];
        const bool withFile = std::strcmp(option, "--whole") == 0 || std::strcmp(option, "--patch") == 0;
        if (!withFile && std::strcmp(option, "--delete") != 0)
            return Refuse("unknown record: ", option);
        // The index of the record's last word must lie below argc. With "out.upd --whole a.txt",
        // argc is 4 and i is 2, so 2 + 2 >= 4 reports the missing FILE.
        if (i + (withFile ? 2 : 1) >= argc)
            return Refuse("missing value after: ", option);
        const char* name = argv[i + 1];
        if (!withFile) {
            writer.Delete(name);
            // Skips the name; the loop's own step then moves on to the next option.
            i += 1;
            continue;
        }
        // Can be a local of this pass, since the writer appends a copy of the bytes to its own
        // buffer.
        std::string bytes;
        if (Platform::ReadRegularFile(argv[i + 2], Brisk::kMaxDataFileBytes, bytes) != Platform::FileRead::kRead) {
            std::fprintf(stderr, "update-file: cannot read %s\n", argv[i + 2]);
            return 1;
        }
        if (std::strcmp(option, "--whole") == 0)
            writer.Whole(name, bytes);
        else
            writer.Patch(name, bytes);
        i += 2;
    }
    int error = 0;
    // Written once every record has been taken in, so a wrong option or an unreadable input ends
    // the program before the output is touched.
    if (!Platform::WriteNewFile(argv[1], writer.Bytes(), error)) {
        std::fprintf(stderr, "update-file: cannot write %s: %s\n", argv[1], std::strerror(error));
        return 1;
    }
    return 0;
}
