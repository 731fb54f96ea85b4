/*
 * Builds a launcher's folder whose client is a shell script, and reads back the starts that script
 * noted.
 */
#include "tests/launcher/InstallationFixture.h"

#include <sys/stat.h>

namespace KvTest {

Installation::Installation(uint16_t port, const std::string& version)
{
    WriteFile(dir_ / "client.cfg", "LoginServer=127.0.0.1\nLoginPort=" + std::to_string(port) + "\n");
    WriteFile(dir_ / "version.dat", version);
    // The script changes to its own folder first, so "started.txt" lands there: no arguments give
    // "0:", "-cook" gives "1:-cook".
    WriteFile(dir_ / "KVClient", "#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho \"$#:$*\" >> started.txt\n"
                                 "[ \"$1\" = -cook ] && mkdir -p data && printf 'not the genuine pack' > data/sprites.bmm\nexit 0\n");
    ::chmod((dir_ / "KVClient").c_str(), 0755);
}

std::string Installation::ClientStarts() const
{
    return PathExists(dir_ / "started.txt") ? ReadFile(dir_ / "started.txt") : std::string();
}

}  // namespace KvTest
