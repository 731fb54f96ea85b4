// Writes a small sample installation (the "data" folder, "version.dat" and
// "client.cfg") into the folder given on the command line, with every file format the
// programs read.

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "tools/sample-data/SampleWriter.h"

namespace {

void PrintUsage()
{
    std::printf("usage: sample-data [--keep-config] FOLDER\n"
                "Writes a sample installation of the game into FOLDER (made if missing): the \"data\"\n"
                "folder, \"version.dat\" and \"client.cfg\", with every file format the programs read.\n"
                "  --keep-config  leave an existing FOLDER/client.cfg as it is\n"
                "  --help         show this text\n");
}

int RefuseCommandLine(const char* complaint, const char* argument)
{
    std::fprintf(stderr, "sample-data: %s%s\nTry 'sample-data --help'.\n", complaint, argument);
    // Exit code 2 marks a bad command line, apart from the 1 that main returns when writing fails.
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::set<std::string> keep;
    const char* folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // Arguments are taken in order, so help wins only over what follows it: an unknown option
        // before --help is refused first.
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            PrintUsage();
            return 0;
        }
        // Any other leading dash counts as an option, so a folder named -x has to be given as
        // ./-x. With the arguments "a b", a becomes the folder and b is refused.
        if (std::strcmp(argument, "--keep-config") == 0)
            keep.insert("client.cfg");
        else if (argument[0] == '-')
            return RefuseCommandLine("unknown option: ", argument);
        else if (folder)
            return RefuseCommandLine("more than one folder given: ", argument);
        else
            folder = argument;
    }
    // Reached with no arguments or with --keep-config alone; nothing has been written by then.
    if (!folder)
        return RefuseCommandLine("no folder given", "");
    return SampleData::WriteAll(folder, keep) ? 0 : 1;
}
