// Writes a small sample installation (the "data" folder and "client.cfg") into the
// folder given on the command line, with every file format the programs read.

#include <cstdio>

#include "tools/sample-data/SampleWriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <installation folder>\n", argv[0]);
        return 2;
    }
    return SampleData::WriteAll(argv[1]) ? 0 : 1;
}
