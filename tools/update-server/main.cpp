// The local update server: answers the launcher's version checks on loopback, with
// updates read from files. Besides the login server's options it takes
//     --current V                  versions V and above are up to date (default 0)
//     --update V NAME FILE         to version V send FILE as the update named NAME
//     --chunk BYTES                the size of the update's pieces

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/FileUtil.h"
#include "platform/RegularFile.h"
#include "tools/servers/ServerMain.h"
#include "tools/update-server/UpdateServer.h"

namespace {

bool ReadWhole(const char* path, std::string& out)
{
    return Platform::ReadRegularFile(path, Brisk::kMaxDataFileBytes, out) == Platform::FileRead::kRead;
}

}  // namespace

int main(int argc, char** argv)
{
    TestServers::UpdateServer::Plan plan;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--current") == 0 && i + 1 < argc) {
            plan.currentVersion = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--chunk") == 0 && i + 1 < argc) {
            plan.chunkSize = std::strtoul(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--update") == 0 && i + 3 < argc) {
            int32_t version = std::atoi(argv[i + 1]);
            TestServers::UpdatePackage package{argv[i + 2], {}};
            if (!ReadWhole(argv[i + 3], package.bytes)) {
                std::fprintf(stderr, "update-server: cannot read %s\n", argv[i + 3]);
                return 1;
            }
            plan.updates[version] = std::move(package);
            i += 3;
        } else {
            rest.push_back(argv[i]);
        }
    }
    TestServers::UpdateServer server(std::move(plan));
    return TestServers::RunServerProgram("update-server", server, TestServers::LoginServer::kDefaultPort, static_cast<int>(rest.size()),
                                         rest.data());
}
