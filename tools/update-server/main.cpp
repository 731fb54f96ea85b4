// The local update server: the login server with the launcher's update dialogue, on
// loopback, with updates read from files. Its own options come first in the usage
// text below; the login server's options are read by the common server loop.

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/FileUtil.h"
#include "platform/files/RegularFile.h"
#include "tools/servers/LoginServer.h"
#include "tools/servers/ServerMain.h"
#include "tools/update-server/UpdateServer.h"

namespace {

const TestServers::ServerProgram kProgram{
    "update-server", "The local login server with the launcher's update dialogue, on loopback.", TestServers::LoginServer::kDefaultPort,
    "  --current V          versions V and above are up to date (default 0)\n"
    "  --update V NAME FILE to version V send FILE (an update file) as the update named NAME;\n"
    "                       any other version below the current one is refused\n"
    "  --chunk BYTES        the size of the update's pieces (default 16000)\n"};

bool ReadWhole(const char* path, std::string& out)
{
    return Platform::ReadRegularFile(path, Brisk::kMaxDataFileBytes, out) == Platform::FileRead::kRead;
}

}  // namespace

int main(int argc, char** argv)
{
    using TestServers::ParseNumber;
    using TestServers::RefuseCommandLine;
    TestServers::UpdateServer::Plan plan;
    // Collects what the common loop shall read. The program's name goes first because
    // RunServerProgram starts at index 1.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        // The number of words the option takes; 0 marks one that is not read here. Such words are
        // passed on singly, so "--port 80" arrives in `rest` as two entries in their old order.
        int values = 0;
        if (std::strcmp(option, "--update") == 0)
            values = 3;
        else if (std::strcmp(option, "--current") == 0 || std::strcmp(option, "--chunk") == 0)
            values = 1;
        if (values == 0) {
            rest.push_back(argv[i]);
            continue;
        }
        // The last value's index must lie below argc: "--update 4 name" has argc 4 and i is 1, so
        // 1 + 3 >= 4 is refused.
        if (i + values >= argc)
            return RefuseCommandLine(kProgram, "missing value after", option);
        long number = 0;
        // The first value is a number for all three options. Versions may be negative, a chunk
        // size starts at 1, and the 32-bit bounds make the casts below lossless.
        if (!ParseNumber(argv[i + 1], std::strcmp(option, "--chunk") == 0 ? 1 : INT32_MIN, INT32_MAX, number))
            return RefuseCommandLine(kProgram, "not a whole number", argv[i + 1]);
        if (std::strcmp(option, "--current") == 0) {
            plan.currentVersion = static_cast<int32_t>(number);
        } else if (std::strcmp(option, "--chunk") == 0) {
            plan.chunkSize = static_cast<size_t>(number);
        } else {
            TestServers::UpdatePackage package{argv[i + 2], {}};
            if (!ReadWhole(argv[i + 3], package.bytes)) {
                std::fprintf(stderr, "update-server: cannot read %s\n", argv[i + 3]);
                return 1;
            }
            // Giving the same version again replaces its earlier update.
            plan.updates[static_cast<int32_t>(number)] = std::move(package);
        }
        // Skips the values, so that a file name among them is not taken for an option.
        i += values;
    }
    TestServers::UpdateServer server(std::move(plan));
    // Unknown options and --help are dealt with only here, after this program's own options have
    // been accepted and the update files read.
    return TestServers::RunServerProgram(kProgram, server, static_cast<int>(rest.size()), rest.data());
}
